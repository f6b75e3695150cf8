#include "texture_registrar.h"

namespace {

bool IsTakeable(const FlutterDesktopTextureInfo& info) {
  switch (info.type) {
    case kFlutterDesktopPixelBufferTexture:
      return info.pixel_buffer_config.callback != nullptr;
    case kFlutterDesktopGpuSurfaceTexture: {
      const FlutterDesktopGpuSurfaceTextureConfig& config = info.gpu_surface_config;
      const bool windows_surface = config.type == kFlutterDesktopGpuSurfaceTypeDxgiSharedHandle ||
                                   config.type == kFlutterDesktopGpuSurfaceTypeD3d11Texture2D;
      return config.struct_size == sizeof(FlutterDesktopGpuSurfaceTextureConfig) &&
             windows_surface && config.callback != nullptr;
    }
    default:
      return false;
  }
}

}  // namespace

int64_t FlutterDesktopTextureRegistrar::Register(const FlutterDesktopTextureInfo& info) {
  if (!IsTakeable(info)) return -1;
  std::lock_guard<std::mutex> lock(mutex_);
  const int64_t id = next_id_++;
  textures_[id] = 0;
  return id;
}

bool FlutterDesktopTextureRegistrar::MarkFrameAvailable(int64_t texture_id) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto found = textures_.find(texture_id);
  if (found == textures_.end()) return false;
  ++found->second;
  return true;
}

void FlutterDesktopTextureRegistrar::Unregister(int64_t texture_id, void (*callback)(void*),
                                                void* user_data) {
  post_([this, texture_id, callback, user_data] {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      textures_.erase(texture_id);
    }
    if (callback) callback(user_data);
  });
}

bool FlutterDesktopTextureRegistrar::IsRegistered(int64_t texture_id) {
  std::lock_guard<std::mutex> lock(mutex_);
  return textures_.count(texture_id) != 0;
}

int64_t FlutterDesktopTextureRegistrar::FramesMarked(int64_t texture_id) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto found = textures_.find(texture_id);
  return found == textures_.end() ? 0 : found->second;
}

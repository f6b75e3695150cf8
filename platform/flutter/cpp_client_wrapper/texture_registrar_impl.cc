#include "texture_registrar_impl.h"

#include <iostream>

namespace flutter {

namespace {

FlutterDesktopTextureInfo InfoFor(TextureVariant* texture) {
  FlutterDesktopTextureInfo info = {};
  if (auto* pixel_buffer = std::get_if<PixelBufferTexture>(texture)) {
    info.type = kFlutterDesktopPixelBufferTexture;
    info.pixel_buffer_config.user_data = pixel_buffer;
    info.pixel_buffer_config.callback = [](size_t width, size_t height, void* user_data) {
      return static_cast<PixelBufferTexture*>(user_data)->CopyPixelBuffer(width, height);
    };
  } else if (auto* gpu_surface = std::get_if<GpuSurfaceTexture>(texture)) {
    info.type = kFlutterDesktopGpuSurfaceTexture;
    info.gpu_surface_config.struct_size = sizeof(FlutterDesktopGpuSurfaceTextureConfig);
    info.gpu_surface_config.type = gpu_surface->surface_type();
    info.gpu_surface_config.user_data = gpu_surface;
    info.gpu_surface_config.callback = [](size_t width, size_t height, void* user_data) {
      return static_cast<GpuSurfaceTexture*>(user_data)->ObtainDescriptor(width, height);
    };
  }
  return info;
}

}  // namespace

int64_t TextureRegistrarImpl::RegisterTexture(TextureVariant* texture) {
  if (!texture) {
    std::cerr << "Attempting to register a null texture." << std::endl;
    return -1;
  }
  FlutterDesktopTextureInfo info = InfoFor(texture);
  return FlutterDesktopTextureRegistrarRegisterExternalTexture(texture_registrar_ref_, &info);
}

bool TextureRegistrarImpl::MarkTextureFrameAvailable(int64_t texture_id) {
  return FlutterDesktopTextureRegistrarMarkExternalTextureFrameAvailable(texture_registrar_ref_,
                                                                         texture_id);
}

void TextureRegistrarImpl::UnregisterTexture(int64_t texture_id, std::function<void()> callback) {
  if (!callback) {
    FlutterDesktopTextureRegistrarUnregisterExternalTexture(texture_registrar_ref_, texture_id,
                                                            nullptr, nullptr);
    return;
  }
  auto* kept = new std::function<void()>(std::move(callback));
  FlutterDesktopTextureRegistrarUnregisterExternalTexture(
      texture_registrar_ref_, texture_id,
      [](void* user_data) {
        auto* done = static_cast<std::function<void()>*>(user_data);
        (*done)();
        delete done;
      },
      kept);
}

bool TextureRegistrarImpl::UnregisterTexture(int64_t texture_id) {
  UnregisterTexture(texture_id, nullptr);
  return true;
}

}  // namespace flutter

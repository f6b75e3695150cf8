#ifndef FLUTTER_WRAPPER_TEXTURE_REGISTRAR_H_
#define FLUTTER_WRAPPER_TEXTURE_REGISTRAR_H_

#include <flutter_texture_registrar.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <variant>

namespace flutter {

// A texture whose pixels the engine copies from a buffer the callback returns, usually on its
// raster thread; the buffer must stay valid until the texture is unregistered.
class PixelBufferTexture {
 public:
  typedef std::function<const FlutterDesktopPixelBuffer*(size_t width, size_t height)>
      CopyBufferCallback;

  explicit PixelBufferTexture(CopyBufferCallback copy_buffer_callback)
      : copy_buffer_callback_(std::move(copy_buffer_callback)) {}

  const FlutterDesktopPixelBuffer* CopyPixelBuffer(size_t width, size_t height) const {
    return copy_buffer_callback_(width, height);
  }

 private:
  const CopyBufferCallback copy_buffer_callback_;
};

// A texture backed by a GPU surface of |surface_type| that the callback describes.
class GpuSurfaceTexture {
 public:
  typedef std::function<const FlutterDesktopGpuSurfaceDescriptor*(size_t width, size_t height)>
      ObtainDescriptorCallback;

  GpuSurfaceTexture(FlutterDesktopGpuSurfaceType surface_type,
                    ObtainDescriptorCallback obtain_descriptor_callback)
      : surface_type_(surface_type),
        obtain_descriptor_callback_(std::move(obtain_descriptor_callback)) {}

  const FlutterDesktopGpuSurfaceDescriptor* ObtainDescriptor(size_t width, size_t height) const {
    return obtain_descriptor_callback_(width, height);
  }

  FlutterDesktopGpuSurfaceType surface_type() const { return surface_type_; }

 private:
  const FlutterDesktopGpuSurfaceType surface_type_;
  const ObtainDescriptorCallback obtain_descriptor_callback_;
};

typedef std::variant<PixelBufferTexture, GpuSurfaceTexture> TextureVariant;

// The engine's external textures; every member may be called from any thread.
class TextureRegistrar {
 public:
  virtual ~TextureRegistrar() = default;

  // The texture's identifier, or -1. |texture| must outlive its registration.
  virtual int64_t RegisterTexture(TextureVariant* texture) = 0;

  // Tells the engine to take a new frame of the texture.
  virtual bool MarkTextureFrameAvailable(int64_t texture_id) = 0;

  // Unregisters the texture later; |callback|, when set, follows.
  virtual void UnregisterTexture(int64_t texture_id, std::function<void()> callback) = 0;

  // Deprecated: the form with a callback.
  virtual bool UnregisterTexture(int64_t texture_id) = 0;
};

}  // namespace flutter

#endif  // FLUTTER_WRAPPER_TEXTURE_REGISTRAR_H_

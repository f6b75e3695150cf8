#ifndef FLUTTER_WRAPPER_TEXTURE_REGISTRAR_IMPL_H_
#define FLUTTER_WRAPPER_TEXTURE_REGISTRAR_IMPL_H_

#include "include/flutter/texture_registrar.h"

namespace flutter {

// The texture registrar on the engine's C interface.
class TextureRegistrarImpl : public TextureRegistrar {
 public:
  explicit TextureRegistrarImpl(FlutterDesktopTextureRegistrarRef texture_registrar_ref)
      : texture_registrar_ref_(texture_registrar_ref) {}
  virtual ~TextureRegistrarImpl() = default;

  TextureRegistrarImpl(const TextureRegistrarImpl&) = delete;
  TextureRegistrarImpl& operator=(const TextureRegistrarImpl&) = delete;

  int64_t RegisterTexture(TextureVariant* texture) override;
  bool MarkTextureFrameAvailable(int64_t texture_id) override;
  void UnregisterTexture(int64_t texture_id, std::function<void()> callback) override;
  bool UnregisterTexture(int64_t texture_id) override;

 private:
  FlutterDesktopTextureRegistrarRef texture_registrar_ref_ = nullptr;
};

}  // namespace flutter

#endif  // FLUTTER_WRAPPER_TEXTURE_REGISTRAR_IMPL_H_

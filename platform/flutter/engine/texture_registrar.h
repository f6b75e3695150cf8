#ifndef FLUTTER_STANDIN_ENGINE_TEXTURE_REGISTRAR_H_
#define FLUTTER_STANDIN_ENGINE_TEXTURE_REGISTRAR_H_

#include <flutter_texture_registrar.h>

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>

// The engine's external textures: registered, marked and unregistered from any thread, as the
// engine takes them. The stand-in draws nothing, so it never asks a texture for its pixels; it
// counts the frames marked available.
struct FlutterDesktopTextureRegistrar {
 public:
  // |post| runs a task later on the engine's thread.
  explicit FlutterDesktopTextureRegistrar(std::function<void(std::function<void()>)> post)
      : post_(std::move(post)) {}
  FlutterDesktopTextureRegistrar(const FlutterDesktopTextureRegistrar&) = delete;
  FlutterDesktopTextureRegistrar& operator=(const FlutterDesktopTextureRegistrar&) = delete;

  // -1, as the engine answers, for a texture it cannot take: no copy callback, a GPU surface
  // config of another size or of no Windows surface type, or a type it does not know.
  int64_t Register(const FlutterDesktopTextureInfo& info);
  bool MarkFrameAvailable(int64_t texture_id);
  // Done from the engine's thread later; |callback| follows, whether or not the texture existed.
  void Unregister(int64_t texture_id, void (*callback)(void*), void* user_data);

  bool IsRegistered(int64_t texture_id);
  int64_t FramesMarked(int64_t texture_id);

 private:
  std::function<void(std::function<void()>)> post_;
  std::mutex mutex_;
  // The frames marked available, by texture.
  std::map<int64_t, int64_t> textures_;
  int64_t next_id_ = 1;
};

#endif  // FLUTTER_STANDIN_ENGINE_TEXTURE_REGISTRAR_H_

// External textures as a plugin registers them: through its registrar's texture registrar, from
// any thread; the engine takes only textures it can draw, and unregisters later, then calls back
// on its own thread.
#include <flutter/plugin_registrar.h>
#include <flutter/texture_registrar.h>
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "engine_fixture.h"
#include "support/wait_until.h"

namespace {

const FlutterDesktopPixelBuffer* NoPixels(size_t, size_t, void*) { return nullptr; }
const FlutterDesktopGpuSurfaceDescriptor* NoSurface(size_t, size_t, void*) { return nullptr; }

TEST_F(EngineTest, APluginsTextureIsMarkedAndThenUnregisteredWithItsCallbackLater) {
  flutter::PluginRegistrar registrar(FlutterDesktopEngineGetPluginRegistrar(engine_, "Textures"));
  flutter::TextureRegistrar* textures = registrar.texture_registrar();
  ASSERT_NE(textures, nullptr);
  flutter::TextureVariant pixels(flutter::PixelBufferTexture(
      [](size_t, size_t) { return static_cast<const FlutterDesktopPixelBuffer*>(nullptr); }));
  std::atomic<int64_t> id{-1};
  std::thread([&] { id = textures->RegisterTexture(&pixels); }).join();
  ASSERT_GT(id, 0);
  EXPECT_EQ(flutter_standin::TextureFrameCount(engine_, id), 0);
  EXPECT_TRUE(textures->MarkTextureFrameAvailable(id));
  std::thread([&] { textures->MarkTextureFrameAvailable(id); }).join();
  EXPECT_EQ(flutter_standin::TextureFrameCount(engine_, id), 2);

  DWORD callback_thread = 0;
  textures->UnregisterTexture(id, [&] { callback_thread = GetCurrentThreadId(); });
  EXPECT_EQ(callback_thread, 0u) << "later, not inside the call";
  EXPECT_TRUE(orvik_test::WaitUntil([&] { return callback_thread != 0; }));
  EXPECT_EQ(callback_thread, GetCurrentThreadId());
  EXPECT_EQ(flutter_standin::TextureFrameCount(engine_, id), -1);
  EXPECT_FALSE(textures->MarkTextureFrameAvailable(id));

  flutter::TextureVariant surface(
      flutter::GpuSurfaceTexture(kFlutterDesktopGpuSurfaceTypeDxgiSharedHandle, [](size_t, size_t) {
        return static_cast<const FlutterDesktopGpuSurfaceDescriptor*>(nullptr);
      }));
  const int64_t surface_id = textures->RegisterTexture(&surface);
  EXPECT_GT(surface_id, id) << "a new identifier";
  EXPECT_TRUE(textures->UnregisterTexture(surface_id)) << "the deprecated form";
  EXPECT_TRUE(orvik_test::WaitUntil(
      [&] { return flutter_standin::TextureFrameCount(engine_, surface_id) == -1; }));
}

TEST_F(EngineTest, TheEngineTakesOnlyTexturesItCanDraw) {
  FlutterDesktopTextureRegistrarRef textures = FlutterDesktopEngineGetTextureRegistrar(engine_);
  struct Case {
    const char* name;
    FlutterDesktopTextureInfo info;
    bool taken;
  };
  auto pixel_buffer = [](FlutterDesktopPixelBufferTextureCallback callback) {
    FlutterDesktopTextureInfo info = {};
    info.type = kFlutterDesktopPixelBufferTexture;
    info.pixel_buffer_config.callback = callback;
    return info;
  };
  auto gpu_surface = [](size_t size, FlutterDesktopGpuSurfaceType type) {
    FlutterDesktopTextureInfo info = {};
    info.type = kFlutterDesktopGpuSurfaceTexture;
    info.gpu_surface_config = {size, type, NoSurface, nullptr};
    return info;
  };
  constexpr size_t kConfigSize = sizeof(FlutterDesktopGpuSurfaceTextureConfig);
  FlutterDesktopTextureInfo unknown_type = {};
  unknown_type.type = static_cast<FlutterDesktopTextureType>(7);
  const Case cases[] = {
      {"pixel buffer", pixel_buffer(NoPixels), true},
      {"pixel buffer without a callback", pixel_buffer(nullptr), false},
      {"DXGI shared handle",
       gpu_surface(kConfigSize, kFlutterDesktopGpuSurfaceTypeDxgiSharedHandle), true},
      {"D3D11 texture", gpu_surface(kConfigSize, kFlutterDesktopGpuSurfaceTypeD3d11Texture2D),
       true},
      {"no surface type", gpu_surface(kConfigSize, kFlutterDesktopGpuSurfaceTypeNone), false},
      {"a config of another size",
       gpu_surface(kConfigSize - 8, kFlutterDesktopGpuSurfaceTypeDxgiSharedHandle), false},
      {"an unknown type", unknown_type, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int64_t id = FlutterDesktopTextureRegistrarRegisterExternalTexture(textures, &c.info);
    if (c.taken) {
      EXPECT_GT(id, 0);
    } else {
      EXPECT_EQ(id, -1);
    }
  }
}

}  // namespace

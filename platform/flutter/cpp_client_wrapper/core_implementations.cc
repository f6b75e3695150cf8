// The parts of the client wrapper that talk to the engine: its messenger and its texture registrar.

#include <flutter_messenger.h>

#include <iostream>
#include <memory>

#include "binary_messenger_impl.h"
#include "include/flutter/encodable_value.h"
#include "include/flutter/engine_method_result.h"
#include "include/flutter/method_channel.h"
#include "include/flutter/standard_method_codec.h"
#include "texture_registrar_impl.h"

namespace flutter {

namespace {

// Passes an incoming message to the BinaryMessageHandler stored as |user_data|.
void ForwardToHandler(FlutterDesktopMessengerRef messenger, const FlutterDesktopMessage* message,
                      void* user_data) {
  // The reply may come long after this returns, even after the engine is gone: it keeps the
  // messenger alive and checks, under the messenger's lock, that the engine still listens.
  std::shared_ptr<FlutterDesktopMessenger> held(FlutterDesktopMessengerAddRef(messenger),
                                                &FlutterDesktopMessengerRelease);
  // Copied out now, because the reply may run after |message| is no longer valid.
  auto response_handle = message->response_handle;
  // The lambda is mutable so that a call can clear its captured handle, which marks the message as
  // answered.
  BinaryReply reply = [held, response_handle](const uint8_t* reply, size_t reply_size) mutable {
    // Held until the lambda returns, so the engine can't shut down between the check and the send.
    // The deleter unlocks on each return path.
    std::unique_ptr<FlutterDesktopMessenger, decltype(&FlutterDesktopMessengerUnlock)> lock(
        FlutterDesktopMessengerLock(held.get()), &FlutterDesktopMessengerUnlock);
    // With the engine gone nobody waits for the answer, so it is dropped without a message.
    if (!FlutterDesktopMessengerIsAvailable(held.get())) {
      return;
    }
    if (!response_handle) {
      std::cerr << "Error: Response can be set only once. Ignoring duplicate response."
                << std::endl;
      return;
    }
    FlutterDesktopMessengerSendResponse(held.get(), response_handle, reply, reply_size);
    // The engine frees the handle with the response.
    response_handle = nullptr;
  };
  // |user_data| is the address of an entry in the messenger's handler map, as registered by
  // SetMessageHandler.
  const auto& handler = *static_cast<BinaryMessageHandler*>(user_data);
  handler(message->message, message->message_size, std::move(reply));
}

void ForwardReply(const uint8_t* data, size_t data_size, void* user_data) {
  // Takes over the BinaryReply that Send put on the heap, and frees it once it has run. The engine
  // must therefore call this at most once for each message sent.
  std::unique_ptr<BinaryReply> reply(static_cast<BinaryReply*>(user_data));
  (*reply)(data, data_size);
}

}  // namespace

// The messenger is borrowed: no reference is added here and none is released on destruction.
BinaryMessengerImpl::BinaryMessengerImpl(FlutterDesktopMessengerRef core_messenger)
    : messenger_(core_messenger) {}

BinaryMessengerImpl::~BinaryMessengerImpl() = default;

void BinaryMessengerImpl::Send(const std::string& channel, const uint8_t* message,
                               size_t message_size, BinaryReply reply) const {
  if (!reply) {
    // Without a reply handler there is nothing to keep alive, so the plain send is used.
    FlutterDesktopMessengerSend(messenger_, channel.c_str(), message, message_size);
    return;
  }
  // The C interface carries only a plain pointer, and the answer arrives after this method has
  // returned, so the handler moves to the heap.
  auto* captured = new BinaryReply(std::move(reply));
  if (!FlutterDesktopMessengerSendWithReply(messenger_, channel.c_str(), message, message_size,
                                            ForwardReply, captured)) {
    // A failed send means ForwardReply won't run, so ownership stays here. After a successful send
    // ForwardReply frees it, and deleting it here as well would free it twice. The caller's
    // handler is not invoked on failure.
    delete captured;
  }
}

void BinaryMessengerImpl::SetMessageHandler(const std::string& channel,
                                            BinaryMessageHandler handler) {
  if (!handler) {
    // Erasing a channel that has no handler does nothing, so clearing twice is harmless.
    handlers_.erase(channel);
    FlutterDesktopMessengerSetCallback(messenger_, channel.c_str(), nullptr, nullptr);
    return;
  }
  // The map node's address stays stable, so the engine can hold on to it.
  BinaryMessageHandler& stored = handlers_[channel];
  // Setting a handler for a channel that already has one replaces it in the same map node, so the
  // address given to the engine doesn't change.
  stored = std::move(handler);
  FlutterDesktopMessengerSetCallback(messenger_, channel.c_str(), ForwardToHandler, &stored);
}

namespace internal {

ReplyManager::ReplyManager(BinaryReply reply_handler) : reply_handler_(std::move(reply_handler)) {}

ReplyManager::~ReplyManager() {
  // Only a warning: the engine may be gone by now, so nothing can be sent for the handler.
  if (reply_handler_) {
    std::cerr << "Warning: Failed to respond to a message. This is a memory leak." << std::endl;
  }
}

void ReplyManager::SendResponseData(const std::vector<uint8_t>* data) {
  if (!reply_handler_) {
    std::cerr << "Error: Only one of Success, Error, or NotImplemented can be called, and it can "
                 "be called exactly once. Ignoring duplicate result."
              << std::endl;
    return;
  }
  // Missing and empty data both go out as a null pointer with size 0. A method channel's caller
  // reads such an empty reply as "not implemented".
  const uint8_t* message = data && !data->empty() ? data->data() : nullptr;
  size_t message_size = data ? data->size() : 0;
  // The member is emptied before the call, so a second response made from inside the handler meets
  // the check above. The explicit null is needed because a moved-from std::function is not
  // guaranteed to be empty.
  BinaryReply reply = std::move(reply_handler_);
  reply_handler_ = nullptr;
  reply(message, message_size);
}

namespace {

constexpr char kChannelBuffersChannel[] = "dev.flutter/channel-buffers";

// A call on the control channel with the arguments [channel name, value], no reply asked for.
void SendControlCall(BinaryMessenger* messenger, const std::string& method, const std::string& name,
                     EncodableValue value) {
  // Resizing "foo" to 3 becomes the method "resize" with the list ["foo", 3].
  MethodCall<> call(method, std::make_unique<EncodableValue>(
                                EncodableList{EncodableValue(name), std::move(value)}));
  std::unique_ptr<std::vector<uint8_t>> message =
      StandardMethodCodec::GetInstance().EncodeMethodCall(call);
  // The null reply takes Send's first branch, so an answer or a failure goes unnoticed here.
  messenger->Send(kChannelBuffersChannel, message->data(), message->size(), nullptr);
}

}  // namespace

void ResizeChannel(BinaryMessenger* messenger, std::string name, int new_size) {
  // The cast picks the 32-bit integer alternative of EncodableValue explicitly.
  SendControlCall(messenger, "resize", name, EncodableValue(static_cast<int32_t>(new_size)));
}

void SetChannelWarnsOnOverflow(BinaryMessenger* messenger, std::string name, bool warns) {
  // The control message says whether overflow is allowed, the reverse of |warns|: a channel that
  // should warn sends false.
  SendControlCall(messenger, "overflow", name, EncodableValue(!warns));
}

}  // namespace internal

}  // namespace flutter

namespace flutter {

namespace {

// Describes a texture to the engine as a callback plus a pointer. The pointer leads inside the
// caller's variant, so the variant must stay in place, holding the same alternative, for as long
// as the engine may ask for frames.
FlutterDesktopTextureInfo InfoFor(TextureVariant* texture) {
  FlutterDesktopTextureInfo info = {};
  if (auto* pixel_buffer = std::get_if<PixelBufferTexture>(texture)) {
    info.type = kFlutterDesktopPixelBufferTexture;
    info.pixel_buffer_config.user_data = pixel_buffer;
    // Without captures the lambda converts to the C function pointer the engine expects, so the
    // texture has to come through |user_data|.
    info.pixel_buffer_config.callback = [](size_t width, size_t height, void* user_data) {
      return static_cast<PixelBufferTexture*>(user_data)->CopyPixelBuffer(width, height);
    };
  } else if (auto* gpu_surface = std::get_if<GpuSurfaceTexture>(texture)) {
    info.type = kFlutterDesktopGpuSurfaceTexture;
    // The size tells the engine which fields this build's version of the struct has.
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
    // The engine is not called for a null texture, and -1 marks the failure.
    return -1;
  }
  // |info| itself lives only for this call, unlike the texture it points to.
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
  // Unregistering may finish after this method returns, so the callback is kept on the heap until
  // the engine reports completion. The lambda below then runs it and frees it, which relies on
  // being called exactly once.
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
  // The null becomes an empty callback and selects the two-argument overload, so this doesn't call
  // itself.
  UnregisterTexture(texture_id, nullptr);
  // The result doesn't depend on the engine: it is true for an unknown id too.
  return true;
}

}  // namespace flutter

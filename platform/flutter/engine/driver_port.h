#ifndef FLUTTER_STANDIN_ENGINE_DRIVER_PORT_H_
#define FLUTTER_STANDIN_ENGINE_DRIVER_PORT_H_

#include <flutter/encodable_value.h>
#include <windows.h>

#include <memory>
#include <optional>
#include <string>

#include "dart_side.h"
#include "driver_connection.h"

struct FlutterDesktopEngine;
struct FlutterDesktopView;

namespace flutter_standin {

// The Dart side played by an outside driver (FLUTTER_STANDIN_DRIVER=127.0.0.1:PORT): frames from
// the driver become the engine's public operations on the GUI thread, and what the Dart side's
// handlers get goes back as frames.
class DriverPort : public DartSide {
 public:
  // Connects when the environment names a driver and hands the port to |engine|; reports a
  // driver that cannot be reached on standard error and leaves the engine on its own.
  static void AttachFromEnvironment(FlutterDesktopEngine& engine);

  DriverPort(FlutterDesktopEngine& engine, std::unique_ptr<DriverConnection> connection);
  ~DriverPort() override;
  DriverPort(const DriverPort&) = delete;
  DriverPort& operator=(const DriverPort&) = delete;

  void OnMessage(const std::string& channel, const std::vector<uint8_t>& bytes,
                 int64_t reply_id) override;

 private:
  void SendHello();
  void HandleFrame(const flutter::EncodableList& frame);
  void HandleSend(const flutter::EncodableList& frame);
  void HandleReply(const flutter::EncodableList& frame);
  void HandleCommand(const flutter::EncodableList& frame);
  std::optional<flutter::EncodableValue> RunCommand(const std::string& name,
                                                    const flutter::EncodableMap& arguments,
                                                    std::string* error);
  std::optional<flutter::EncodableValue> CreateViewWindow(const flutter::EncodableMap& arguments,
                                                          std::string* error);
  std::optional<flutter::EncodableValue> SetListening(const std::string& name,
                                                      const flutter::EncodableMap& arguments,
                                                      std::string* error);
  flutter::EncodableMap DescribeView(const FlutterDesktopView& view) const;
  flutter::EncodableMap Stats() const;
  flutter::EncodableList SentMessages() const;
  flutter::EncodableList DescribeWindows() const;
  std::optional<flutter::EncodableValue> SendPowerSetting(const flutter::EncodableMap& arguments,
                                                          std::string* error);
  std::optional<flutter::EncodableValue> SendPowerBroadcast(const flutter::EncodableMap& arguments,
                                                            std::string* error);
  std::optional<flutter::EncodableValue> SendDisplayChange(std::string* error);
  // The top-level window of view 0; null, with |error| set, before the host has one.
  HWND MainTopLevelWindow(std::string* error) const;

  FlutterDesktopEngine& engine_;
  std::unique_ptr<DriverConnection> connection_;
  // Frames posted to the GUI thread find out through this whether the port is still there.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace flutter_standin

#endif  // FLUTTER_STANDIN_ENGINE_DRIVER_PORT_H_

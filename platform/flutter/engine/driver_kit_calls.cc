#include "driver_kit_calls.h"

#include <functional>
#include <map>

#include "driver_arguments.h"
#include "kit_package.h"
#include "string_conversion.h"

namespace flutter_standin {

namespace {

using flutter::EncodableMap;
using flutter::EncodableValue;
using KitCall = std::function<EncodableValue(const KitPackage&, const EncodableMap&)>;

int Int(const EncodableMap& arguments, const char* key) {
  return static_cast<int>(IntArgument(arguments, key, 0));
}

EncodableValue Done(bool done) { return EncodableValue(done); }

const std::map<std::string, KitCall>& KitCalls() {
  static const auto* calls = new std::map<std::string, KitCall>{
      {"isBitsdojoWindowLoaded",
       [](const KitPackage& kit, const EncodableMap&) {
         return EncodableValue(kit.api().isBitsdojoWindowLoaded());
       }},
      {"getAppWindow",
       [](const KitPackage& kit, const EncodableMap&) {
         return EncodableValue(static_cast<int64_t>(reinterpret_cast<intptr_t>(kit.AppWindow())));
       }},
      {"isDPIAware", [](const KitPackage& kit,
                        const EncodableMap&) { return EncodableValue(kit.api().isDPIAware()); }},
      {"setWindowCanBeShown",
       [](const KitPackage& kit, const EncodableMap& arguments) {
         const auto* value = std::get_if<bool>(FindArgument(arguments, "value"));
         kit.api().setWindowCanBeShown(value && *value);
         return EncodableValue();
       }},
      {"setMinSize",
       [](const KitPackage& kit, const EncodableMap& arguments) {
         kit.api().setMinSize(Int(arguments, "width"), Int(arguments, "height"));
         return EncodableValue();
       }},
      {"setMaxSize",
       [](const KitPackage& kit, const EncodableMap& arguments) {
         kit.api().setMaxSize(Int(arguments, "width"), Int(arguments, "height"));
         return EncodableValue();
       }},
      {"setWindowCutOnMaximize",
       [](const KitPackage& kit, const EncodableMap& arguments) {
         kit.api().setWindowCutOnMaximize(Int(arguments, "value"));
         return EncodableValue();
       }},
      {"show", [](const KitPackage& kit, const EncodableMap&) { return Done(kit.Show()); }},
      {"hide", [](const KitPackage& kit, const EncodableMap&) { return Done(kit.Hide()); }},
      {"close", [](const KitPackage& kit,
                   const EncodableMap&) { return Done(kit.PostSystemCommand(SC_CLOSE)); }},
      {"maximize", [](const KitPackage& kit,
                      const EncodableMap&) { return Done(kit.PostSystemCommand(SC_MAXIMIZE)); }},
      {"minimize", [](const KitPackage& kit,
                      const EncodableMap&) { return Done(kit.PostSystemCommand(SC_MINIMIZE)); }},
      {"restore", [](const KitPackage& kit,
                     const EncodableMap&) { return Done(kit.PostSystemCommand(SC_RESTORE)); }},
      {"setRect",
       [](const KitPackage& kit, const EncodableMap& arguments) {
         return Done(kit.SetRect(Int(arguments, "x"), Int(arguments, "y"), Int(arguments, "width"),
                                 Int(arguments, "height")));
       }},
      {"setPosition",
       [](const KitPackage& kit, const EncodableMap& arguments) {
         return Done(kit.SetPosition(Int(arguments, "x"), Int(arguments, "y")));
       }},
      {"setTitle",
       [](const KitPackage& kit, const EncodableMap& arguments) {
         const std::string* title = StringArgument(arguments, "title");
         return Done(kit.SetTitle(Utf8ToWide(title ? *title : std::string())));
       }},
      {"forceChildRefresh",
       [](const KitPackage& kit, const EncodableMap&) { return Done(kit.ForceChildRefresh()); }},
  };
  return *calls;
}

}  // namespace

std::optional<EncodableValue> RunKitCall(const EncodableMap& arguments, std::string* error) {
  const std::string* name = StringArgument(arguments, "call");
  auto found = name ? KitCalls().find(*name) : KitCalls().end();
  if (found == KitCalls().end()) {
    *error = "kit takes {\"call\": name} with a call of the kit's package";
    return std::nullopt;
  }
  std::optional<KitPackage> kit = KitPackage::Find();
  if (!kit) {
    *error = "the executable exports no custom-frame kit";
    return std::nullopt;
  }
  return found->second(*kit, arguments);
}

}  // namespace flutter_standin

#ifndef FLUTTER_TEXTURE_REGISTRAR_H_
#define FLUTTER_TEXTURE_REGISTRAR_H_

#include "flutter_export.h"

#if defined(__cplusplus)
extern "C" {
#endif

// No texture is ever registered here; the handle only exists so that registrars can hand it out.
typedef struct FlutterDesktopTextureRegistrar* FlutterDesktopTextureRegistrarRef;

#if defined(__cplusplus)
}  // extern "C"
#endif

#endif  // FLUTTER_TEXTURE_REGISTRAR_H_

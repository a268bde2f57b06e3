#pragma once

#include <QtGlobal>

// Symbols of the translator libraries that callers may use. Everything else in
// the libraries stays hidden.
#if defined(PPTDATA_BUILDING_LIBRARY)
#define PPTDATA_EXPORT Q_DECL_EXPORT
#else
#define PPTDATA_EXPORT Q_DECL_IMPORT
#endif

// The build without audio (libDekrol_Lib) defines PPTDATA_NO_AUDIO; every
// other user of these declarations sees the audio structures.
#if !defined(PPTDATA_NO_AUDIO)
#define PPTDATA_WITH_AUDIO 1
#endif

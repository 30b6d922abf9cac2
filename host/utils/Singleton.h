#pragma once

#include "host/utils/Export.h"

namespace utils {

// The members of both templates are defined in SingletonDefinition.h and instantiated in exactly one source file for
// each T. That keeps a singleton one object across the libraries and the program.

// An object that its owner creates and registers. Takes no lock: register before other threads look, release after.
template <class T>
class QUINBAR_EXPORT CManualSingletonT {
public:
    // Null while nothing is registered.
    static T* instance();
    // Takes `object` over, unless one is registered already: then the first stays and `object` remains the caller's.
    static void initInstance(T* object);
    // Deletes the registered object, if any.
    static void release();

private:
    static T* s_pInstance;
};

// An object created on first use, from any thread.
template <class T>
class QUINBAR_EXPORT CSingletonT {
public:
    static T* instance();
};

}  // namespace utils

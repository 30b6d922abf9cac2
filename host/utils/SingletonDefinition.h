#pragma once

// Only for the one source file that instantiates a singleton; see Singleton.h.

#include "host/utils/Singleton.h"

namespace utils {

template <class T>
T* CManualSingletonT<T>::s_pInstance = nullptr;

template <class T>
T* CManualSingletonT<T>::instance() {
    return s_pInstance;
}

template <class T>
void CManualSingletonT<T>::initInstance(T* object) {
    if (!s_pInstance) {
        s_pInstance = object;
    }
}

template <class T>
void CManualSingletonT<T>::release() {
    delete s_pInstance;
    s_pInstance = nullptr;
}

template <class T>
T* CSingletonT<T>::instance() {
    static T object;
    return &object;
}

}  // namespace utils

// A platform plug-in for tests, standing in for the phone's: it reports a
// headset exactly while $QF_TEST_HEADSET is "1", read at every question.
#include <cstdlib>
#include <cstring>

#include "services/platform/plugin_abi.h"

extern "C" {

__attribute__((visibility("default"))) void* QuillfenPlatform_instance() {
    static int platform = 0;
    return &platform;
}

__attribute__((visibility("default"))) void QuillfenPlatform_setContext(void*, const QuillfenActivity*) {}

__attribute__((visibility("default"))) bool QuillfenPlatform_hasHeadset(void*) {
    const char* plugged = std::getenv("QF_TEST_HEADSET");
    return plugged && std::strcmp(plugged, "1") == 0;
}
}

// Stand-in until the SDL backend lands; removed then.
#include "display/backend.h"
#include "display/headless_backend.h"
Backend& defaultBackend() {
    static HeadlessBackend b;
    return b;
}

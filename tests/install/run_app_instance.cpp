#include "app/korvel_app.h"

// The test program's application object; the procedures read its state.
CKorvelApp& App()
{
    static CKorvelApp app;
    return app;
}

#include "app/korvel_app.h"

// The test program's application object; the panels read and write its state.
CKorvelApp& App()
{
    static CKorvelApp app;
    return app;
}

#include "table/torvakprogram.h"

#include "cards/cardstore.h"
#include "table/torvak.h"
#include "toolkit/tapplication.h"

namespace {

// Destroys the window, and with it its cards, when it goes out of scope.
struct TFormsGuard {
    ~TFormsGuard()
    {
        Application->DestroyForms();
        Form1 = nullptr;
    }
};

} // namespace

int TorvakProgram(int argc, char *argv[])
{
    TApplication application(argc, argv);
    try {
        // The card pictures exist before the first card is created and go only after the
        // window has taken its cards with it: the guard ends before the scope does.
        TCardBitmapsScope cardBitmaps;
        TFormsGuard forms;
        Application->Initialize();
        Application->CreateForm(Form1);
        Application->Run();
    } catch (const std::exception &error) {
        // Only a broken build gets here, with pictures or a layout that can't be read.
        Application->HandleException(error);
        return 1;
    }
    return 0;
}

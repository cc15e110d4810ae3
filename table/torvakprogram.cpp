#include "torvakprogram.h"

#include "tapplication.h"
#include "tcardbitmapsscope.h"
#include "torvak.h"

int TorvakProgram(int argc, char *argv[])
{
    TApplication application(argc, argv);
    {
        // The card pictures exist before the first card is created and go only after the
        // window has taken its cards with it.
        TCardBitmapsScope cardBitmaps;
        Application->Initialize();
        Application->CreateForm(Form1);
        Application->Run();
        Application->DestroyForms();
        Form1 = nullptr;
    }
    return 0;
}

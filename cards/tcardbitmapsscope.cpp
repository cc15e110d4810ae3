#include "tcardbitmapsscope.h"

#include "cardstore.h"

TCardBitmapsScope::TCardBitmapsScope(const QString &root)
{
    LoadCardBitmaps(root);
}

TCardBitmapsScope::~TCardBitmapsScope()
{
    FreeCardBitmaps();
}

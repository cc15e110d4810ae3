/*
 * Ties loading and freeing the card pictures to one object's lifetime.
 */
#include "cards/tcardbitmapsscope.h"

#include "cards/cardstore.h"

TCardBitmapsScope::TCardBitmapsScope(const QString &root)
{
    LoadCardBitmaps(root);
}

TCardBitmapsScope::~TCardBitmapsScope()
{
    FreeCardBitmaps();
}

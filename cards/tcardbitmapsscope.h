#pragma once

#include <QString>

// Holds the card store loaded for its own lifetime. Create it before the first card
// control and let it end after the last one is destroyed.
class TCardBitmapsScope
{
public:
    explicit TCardBitmapsScope(const QString &root = QStringLiteral(":/cards/"));
    ~TCardBitmapsScope();
    TCardBitmapsScope(const TCardBitmapsScope &) = delete;
    TCardBitmapsScope &operator=(const TCardBitmapsScope &) = delete;
};

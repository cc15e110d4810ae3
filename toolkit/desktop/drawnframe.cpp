// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/desktop/drawnframe.h"

#include <QtGlobal>

std::optional<QMargins> DrawnFrame(const QRect &window, const QRect &client, const std::optional<QRect> &drawn, qreal ratio)
{
    if (!drawn || !window.contains(*drawn) || !drawn->contains(client))
        return std::nullopt;
    // Each side rounded as Qt rounds its own frame margins, so that where both read the same
    // frame they give the same sides.
    const auto scaled = [ratio](int pixels) { return qRound(qreal(pixels) / ratio); };
    return QMargins(scaled(client.left() - drawn->left()), scaled(client.top() - drawn->top()), scaled(drawn->right() - client.right()),
                    scaled(drawn->bottom() - client.bottom()));
}

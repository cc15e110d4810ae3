// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/torvak.h"

#include "cards/tplayingcard.h"
#include "table/tablekeys.h"
#include "table/trulesdialog.h"
#include "toolkit/base/errorreport.h"
#include "toolkit/controls/tbutton.h"
#include "toolkit/controls/timage.h"
#include "toolkit/controls/tlabel.h"
#include "toolkit/controls/tshape.h"
#include "toolkit/desktop/tscreen.h"
#include "toolkit/forms/tclassregistry.h"

#include <QShortcut>

// Prepares the table window before play. The constructor pairs component names with member
// pointers; FormCreate then scales the window, writes the captions and sets up speech and keys
// through those pointers, so the components must exist by then. The help key opens a rules dialog
// that is kept as a child of the window and used again.
TForm1 *Form1 = nullptr;

namespace {
// The layout is drawn for a screen this wide.
constexpr int LayoutScreenWidth = 1024;
} // namespace

void RegisterFormClasses()
{
    TClassRegistry::Register<TPlayingCard>();
}

// The pairing stands in the body because the members' null initialisers run after the base
// constructor: a pointer set any earlier would be wiped.
TForm1::TForm1(QWidget *AOwner)
    : TForm(AOwner)
{
    Publish(QStringLiteral("PlayingCard1"), PlayingCard1);
    Publish(QStringLiteral("PlayingCard2"), PlayingCard2);
    Publish(QStringLiteral("PlayingCard3"), PlayingCard3);
    Publish(QStringLiteral("PlayingCard4"), PlayingCard4);
    Publish(QStringLiteral("PlayingCard5"), PlayingCard5);
    Publish(QStringLiteral("PlayingCard6"), PlayingCard6);
    Publish(QStringLiteral("PlayingCard7"), PlayingCard7);
    Publish(QStringLiteral("PlayingCard8"), PlayingCard8);
    Publish(QStringLiteral("PlayingCard9"), PlayingCard9);
    Publish(QStringLiteral("PlayingCard10"), PlayingCard10);
    Publish(QStringLiteral("Button1"), Button1);
    Publish(QStringLiteral("Button2"), Button2);
    Publish(QStringLiteral("Button3"), Button3);
    Publish(QStringLiteral("Button4"), Button4);
    Publish(QStringLiteral("Label1"), Label1);
    Publish(QStringLiteral("Label2"), Label2);
    Publish(QStringLiteral("Label3"), Label3);
    Publish(QStringLiteral("Label4"), Label4);
    Publish(QStringLiteral("Label5"), Label5);
    Publish(QStringLiteral("Label6"), Label6);
    Publish(QStringLiteral("Shape1"), Shape1);
    Publish(QStringLiteral("Image1"), Image1);
    Publish(QStringLiteral("Image2"), Image2);
    Publish(QStringLiteral("Image3"), Image3);
    Publish(QStringLiteral("Image4"), Image4);
}

void TForm1::FormCreate(QObject *Sender)
{
    Q_UNUSED(Sender);
    SetScaled(true);
    // Scaled by the screen's width, as the layout was drawn for a screen 1024 wide; on a
    // screen wider than 16:9 that would push player 2's row off the bottom of the window, so
    // there the height the window gets decides.
    ScaleToFit(Screen->Width(), LayoutScreenWidth);
    Label3->SetCaption(QStringLiteral("Spieler 1\n100 Euro, klick hier"));
    Label4->SetCaption(QStringLiteral("Spieler 1\n200 Euro, klick hier"));
    Label5->SetCaption(QStringLiteral("Spieler 2\n100 Euro, klick hier"));
    Label6->SetCaption(QStringLiteral("Spieler 2\n200 Euro, klick hier"));
    DescribeForScreenReaders();
    AssignKeys();
}

void TForm1::DescribeForScreenReaders()
{
    TPlayingCard *const cards[] = {PlayingCard1, PlayingCard2, PlayingCard3, PlayingCard4, PlayingCard5,
                                   PlayingCard6, PlayingCard7, PlayingCard8, PlayingCard9, PlayingCard10};
    // Position 7 gives 7 / 5 + 1 = 2 and 7 % 5 + 1 = 3, so "Spieler 2, Karte 3". The place goes
    // into the description because the name changes with the card's face and mark.
    for (int p = 0; p <= 9; ++p)
        cards[p]->setAccessibleDescription(QStringLiteral("Spieler %1, Karte %2").arg(p / 5 + 1).arg(p % 5 + 1));
    // Both captions read alike once scored, such as "Punkte = 40"; the name tells whose line it
    // is.
    Label1->setAccessibleName(QStringLiteral("Spieler 1"));
    Label2->setAccessibleName(QStringLiteral("Spieler 2"));
    // ShowStake speaks these names when a picture appears, so a change here changes what the
    // player hears.
    Image1->setAccessibleName(QStringLiteral("100-Euro-Schein, Spieler 1"));
    Image2->setAccessibleName(QStringLiteral("200-Euro-Schein, Spieler 1"));
    Image3->setAccessibleName(QStringLiteral("100-Euro-Schein, Spieler 2"));
    Image4->setAccessibleName(QStringLiteral("200-Euro-Schein, Spieler 2"));
}

void TForm1::AssignKeys()
{
    // Player 1's cards only: PlayingCardClick marks no others, and Button2Click exchanges
    // positions 0 to 4.
    TPlayingCard *const cards[] = {PlayingCard1, PlayingCard2, PlayingCard3, PlayingCard4, PlayingCard5};
    for (int p = 0; p <= 4; ++p)
        cards[p]->SetShortcut(QKeySequence(QLatin1String(CardKeys[p])));
    // Must keep the order of StakeKeys, which the rules window also relies on: i = 2 binds A to
    // Label5, player 2's 100 euros.
    TLabel *const captions[] = {Label3, Label4, Label5, Label6};
    for (int i = 0; i <= 3; ++i)
        captions[i]->SetShortcut(QKeySequence(QLatin1String(StakeKeys[i])));
    auto *rules = new QShortcut(QKeySequence::HelpContents, this);
    connect(rules, &QShortcut::activated, this, [this] { Guarded([this] { ShowRules(); }); });
}

void TForm1::ShowRules()
{
    // Closing the dialog only hides it, so a later key press finds the same one here instead of
    // adding another child.
    auto *rules = findChild<TRulesDialog *>(QString(), Qt::FindDirectChildrenOnly);
    if (!rules)
        rules = new TRulesDialog(this);
    rules->show();
    rules->raise();
    rules->activateWindow();
}

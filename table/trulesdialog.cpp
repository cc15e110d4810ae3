// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/trulesdialog.h"

#include "table/tablekeys.h"
#include "toolkit/controls/tbutton.h"
#include "toolkit/controls/tfocusringfilter.h"
#ifdef TORVAK_HAVE_DIALOG_ROLE
#include "toolkit/desktop/tdialogrole.h"
#endif

#include <QDialogButtonBox>
#include <QHideEvent>
#include <QLabel>
#include <QList>
#include <QShowEvent>
#include <QStringList>
#include <QVBoxLayout>

#ifdef Q_OS_WIN
#include <QScreen>
#include <QWindow>
#endif

const TRulesDialog::TPointsRow TRulesDialog::PointsTable[8] = {
    {"ein Paar", 20},
    {"zwei Paare", 40},
    {"Drilling", 50},
    {"Full House (Drilling und Paar)", 70},
    {"Vierling", 100},
    {"Straße Dame bis 8", 140},
    {"Straße König bis 9", 170},
    {"Straße Ass bis 10", 200},
};

namespace {

const char *const HowToPlay[] = {
    "„neues Spiel“ gibt jedem Spieler fünf Karten aus einem Spiel von 28 Karten: Ass und 8 bis "
    "König jeder Farbe. Spieler 1 hat die obere Reihe, Spieler 2 die untere.",
    "Spieler 1 darf einmal im Spiel bis zu drei Karten tauschen: die Karten anklicken (sie "
    "erscheinen dann invertiert) und „Karten tauschen“ drücken.",
    "„alle Karten zeigen“ deckt die Karten von Spieler 2 auf; „gewonnen“ schreibt die Punkte "
    "jeder Reihe darunter. Die Farben zählen nicht.",
    "Ein Klick auf die Schrift rechts legt einen 100- oder 200-Euro-Schein als Einsatz auf den "
    "Tisch; ein neues Spiel nimmt die Scheine wieder weg.",
};

struct TKeyRow {
    QString Keys;
    const char *Does;
};

// The table's own keys come from what it binds, so that the window never names a key the
// table doesn't take.
QList<TKeyRow> KeysTable()
{
    const auto pair = [](const char *first, const char *second) {
        return QStringLiteral("%1, %2").arg(QLatin1String(first), QLatin1String(second));
    };
    return {
        {QStringLiteral("Tab"), "zum nächsten Knopf"},
        {QStringLiteral("Leertaste"), "drückt den Knopf, der den Fokus hat"},
        {QStringLiteral("%1 bis %2").arg(QLatin1String(CardKeys[0]), QLatin1String(CardKeys[4])),
         "klickt die Karten von Spieler 1 an, von links"},
        {pair(StakeKeys[0], StakeKeys[1]), "100 oder 200 Euro für Spieler 1"},
        {pair(StakeKeys[2], StakeKeys[3]), "100 oder 200 Euro für Spieler 2"},
        {QStringLiteral("F1"), "zeigt diese Regeln"},
        {QStringLiteral("Esc"), "schließt sie wieder"},
    };
}

QLabel *Heading(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

QLabel *Paragraph(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setWordWrap(true);
    // Wide enough to read as a paragraph, not a column of words.
    label->setMinimumWidth(label->fontMetrics().averageCharWidth() * 64);
    return label;
}

struct TTableRow {
    QString Left;
    QString Right;
    QString Spoken;
};

// Two columns for the eye, one label for the ear: as a dialog opens, Orca reads its labels
// of three words or more, so cells on their own ("Tab", "20") would never be heard.
QLabel *TwoColumns(const QString &heading, const QList<TTableRow> &rows, Qt::Alignment right, QWidget *parent)
{
    QString html = QStringLiteral("<table cellspacing=\"0\" cellpadding=\"1\">");
    QStringList spoken;
    for (const TTableRow &row : rows) {
        html += QStringLiteral("<tr><td>%1</td><td align=\"%3\" style=\"padding-left: 24px\">%2</td></tr>")
                    .arg(row.Left.toHtmlEscaped(), row.Right.toHtmlEscaped(),
                         right == Qt::AlignRight ? QStringLiteral("right") : QStringLiteral("left"));
        spoken << row.Left + QStringLiteral(": ") + row.Spoken;
    }
    html += QStringLiteral("</table>");
    // Named before it gets its text: a label without a name of its own tells a reader its text
    // as its name, which a busy reader may still hold when it reads the window out.
    auto *label = new QLabel(parent);
    label->setAccessibleName(heading + QStringLiteral(". ") + spoken.join(QStringLiteral("; ")) + QLatin1Char('.'));
    label->setTextFormat(Qt::RichText);
    label->setText(html);
    label->setContentsMargins(12, 0, 0, 0);
    return label;
}

} // namespace

TRulesDialog::TRulesDialog(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("RulesDialog"));
    setWindowTitle(QStringLiteral("Torvak – Spielregeln"));
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(8);

    layout->addWidget(Heading(QStringLiteral("So wird gespielt"), this));
    for (const char *paragraph : HowToPlay)
        layout->addWidget(Paragraph(QString::fromUtf8(paragraph), this));

    QList<TTableRow> points;
    for (const TPointsRow &row : PointsTable)
        points.append({QString::fromUtf8(row.Hand), QString::number(row.Points),
                       QStringLiteral("%1 Punkte").arg(row.Points)});
    layout->addWidget(Heading(QStringLiteral("Punkte"), this));
    layout->addWidget(TwoColumns(QStringLiteral("Punkte"), points, Qt::AlignRight, this));

    QList<TTableRow> keys;
    const auto keyRows = KeysTable();
    for (const TKeyRow &row : keyRows)
        keys.append({row.Keys, QString::fromUtf8(row.Does), QString::fromUtf8(row.Does)});
    layout->addWidget(Heading(QStringLiteral("Tasten"), this));
    layout->addWidget(TwoColumns(QStringLiteral("Tasten"), keys, Qt::AlignLeft, this));

    auto *buttons = new QDialogButtonBox(this);
    // The table's kind of button, with the same focus ring.
    auto *close = new TButton(buttons);
    close->SetCaption(QStringLiteral("Schließen"));
    buttons->addButton(close, QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("CloseButton"));
    close->setDefault(true);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Qt makes the box a stand-in for its default button, so a reader heard an unnamed
    // panel focused beside the button. The box itself takes no focus.
    buttons->setFocusProxy(nullptr);
    layout->addWidget(buttons);

    // Over the table, which takes no keys or clicks while the rules are read.
    setWindowModality(Qt::WindowModal);
    // Opened by a key: its button shows the focus as the table's do.
    TFocusRingFilter::Register(this);
#ifdef TORVAK_HAVE_DIALOG_ROLE
    // A dialog of the table's to the desktop too, which opens it centred over the table.
    // Qt from 6.8 on says so itself, for a modal window with a parent.
    new TDialogRole(this);
#endif
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TRulesDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
#ifdef Q_OS_WIN
    // QDialog centres by the frame of whichever window it finds first, and where that frame
    // looks implausible by one it guesses; it also halves both widths, each rounded down. On
    // Windows no window manager places the dialog after that: its client area goes right over
    // the table's, as long as its frame stays on the work area, where QDialog keeps it.
    const QWidget *table = parentWidget() ? parentWidget()->window() : nullptr;
    if (event->spontaneous() || !table || testAttribute(Qt::WA_Moved))
        return;
    QRect centred(QPoint(), size());
    centred.moveCenter(table->geometry().center());
    const QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    if (screen() && !screen()->availableGeometry().contains(centred.marginsAdded(frame)))
        return;
    setGeometry(centred);
    // As QDialog leaves it: placed for this show only, centred again at the next.
    setAttribute(Qt::WA_Moved, false);
#endif
}

void TRulesDialog::hideEvent(QHideEvent *event)
{
    QDialog::hideEvent(event);
    // Back to the table, its focus where it was, wherever the platform leaves activation.
    if (parentWidget() && !event->spontaneous())
        parentWidget()->activateWindow();
}

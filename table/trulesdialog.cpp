#include "table/trulesdialog.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHideEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <iterator>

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
    const char *Keys;
    const char *Does;
};

const TKeyRow KeysTable[] = {
    {"Tab", "zum nächsten Knopf"},
    {"Leertaste", "drückt den Knopf, der den Fokus hat"},
    {"1 bis 5", "klickt die Karten von Spieler 1 an, von links"},
    {"Q, W", "100 oder 200 Euro für Spieler 1"},
    {"A, S", "100 oder 200 Euro für Spieler 2"},
    {"F1", "zeigt diese Regeln"},
    {"Esc", "schließt sie wieder"},
};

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

// Two columns: what, and what it gives or does.
QGridLayout *TwoColumns()
{
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(24);
    grid->setVerticalSpacing(2);
    grid->setContentsMargins(12, 0, 0, 0);
    return grid;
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

    layout->addWidget(Heading(QStringLiteral("Punkte"), this));
    QGridLayout *points = TwoColumns();
    for (int row = 0; row < int(std::size(PointsTable)); ++row) {
        points->addWidget(new QLabel(QString::fromUtf8(PointsTable[row].Hand), this), row, 0);
        auto *value = new QLabel(QString::number(PointsTable[row].Points), this);
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // A reader hears each cell alone: the number says what the eye takes from the heading.
        value->setAccessibleName(QStringLiteral("%1 Punkte").arg(PointsTable[row].Points));
        points->addWidget(value, row, 1);
    }
    points->setColumnStretch(2, 1);
    layout->addLayout(points);

    layout->addWidget(Heading(QStringLiteral("Tasten"), this));
    QGridLayout *keys = TwoColumns();
    for (int row = 0; row < int(std::size(KeysTable)); ++row) {
        keys->addWidget(new QLabel(QString::fromUtf8(KeysTable[row].Keys), this), row, 0);
        keys->addWidget(new QLabel(QString::fromUtf8(KeysTable[row].Does), this), row, 1);
    }
    keys->setColumnStretch(1, 1);
    layout->addLayout(keys);

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *close = buttons->addButton(QStringLiteral("Schließen"), QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("CloseButton"));
    close->setDefault(true);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    // Over the table, which takes no keys or clicks while the rules are read.
    setWindowModality(Qt::WindowModal);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TRulesDialog::hideEvent(QHideEvent *event)
{
    QDialog::hideEvent(event);
    // Back to the table, its focus where it was, wherever the platform leaves activation.
    if (parentWidget() && !event->spontaneous())
        parentWidget()->activateWindow();
}

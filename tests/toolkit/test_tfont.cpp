// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/graphics/tfont.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QTest>

// Checks that SubstituteWhereMissing gives a font family a substitute only when the system lacks
// that family. Each row is judged twice: by the substitutes Qt has on record and by the family it
// finally picks for the font.
class TestTFont : public QObject
{
    Q_OBJECT

private slots:
    void SubstitutesOnlyAMissingFamily_data();
    void SubstitutesOnlyAMissingFamily();
};

void TestTFont::SubstitutesOnlyAMissingFamily_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<QStringList>("substitutes");
    QTest::addColumn<QString>("drawn");

    // DejaVu's fonts are the test bench's, on Windows too (the headless platform's folder).
    QTest::newRow("a family the system has") << QStringLiteral("DejaVu Serif") << QStringList() << QStringLiteral("DejaVu Serif");
    // Qt keeps substitutes in lower case.
    QTest::newRow("a family it lacks") << QStringLiteral("Torvak Missing Sans") << QStringList{QStringLiteral("dejavu sans mono")}
                                       << QStringLiteral("DejaVu Sans Mono");
}

void TestTFont::SubstitutesOnlyAMissingFamily()
{
    QFETCH(QString, family);
    QFETCH(QStringList, substitutes);
    QFETCH(QString, drawn);
    // Without the substitute itself installed, the rows would fail for a reason that has nothing
    // to do with the function.
    QVERIFY2(QFontDatabase::families().contains(QStringLiteral("DejaVu Sans Mono")), "the test bench's DejaVu fonts are missing");
    SubstituteWhereMissing(family, QStringLiteral("DejaVu Sans Mono"));
    // QFontInfo alone would miss a needless substitute, since an installed family is drawn as
    // itself anyway.
    QCOMPARE(QFont::substitutes(family), substitutes);
    QCOMPARE(QFontInfo(QFont(family)).family(), drawn);
}

QTEST_MAIN(TestTFont)
#include "test_tfont.moc"

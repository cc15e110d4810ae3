// SPDX-License-Identifier: GPL-3.0-or-later
// Draws every picture the game carries and writes it in the exact file format the game loads.
#include "cards/cardnumbering.h"
#include "tools/cardart/appicon.h"
#include "tools/cardart/backs.h"
#include "tools/cardart/banknotes.h"
#include "tools/cardart/cardcanvas.h"
#include "tools/cardart/contactsheet.h"
#include "tools/cardart/desktopicons.h"
#include "tools/cardart/dibwriter.h"
#include "tools/cardart/faces.h"
#include "tools/cardart/icowriter.h"
#include "tools/cardart/jpegwriter.h"
#include "tools/cardart/palette.h"
#include "tools/cardart/tools.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include <cstdio>

namespace {

// Creates missing folders first. A file that can't be opened or a short write is reported on
// stderr and returned as false, leaving it to the caller to go on.
bool WriteFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "cardart: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription("Draws the card pictures, banknotes and icon of Torvak.");
    parser.addHelpOption();
    parser.addPositionalArgument("root", "Resource folder to write into (default: the project's resources/).");
    const QCommandLineOption sheetOption("contact-sheet", "Also write a contact sheet PNG to <file>.", "file");
    parser.addOption(sheetOption);
    // Ends the program here for the help option or an unknown option, before anything is written.
    parser.process(app);

    // Without an argument the folder compiled in by the build is used.
    const QString root = parser.positionalArguments().value(0, QStringLiteral(TORVAK_RESOURCES_DIR));
    QList<ContactSheet::Entry> cards;
    // The names serve twice, as labels for the contact sheet and as file names: picture 7 becomes
    // cards/F7.bmp. Reducing to the palette here gives the sheet the same pixels as the files.
    for (int i = 0; i < Cards::FacePictureCount; ++i)
        cards.append({QStringLiteral("F%1").arg(i), Palette::ToIndexed(Faces::Face(i))});
    for (int i = 0; i < Cards::ToolPictureCount; ++i)
        cards.append({QStringLiteral("T%1").arg(i), Palette::ToIndexed(Tools::Tool(i))});
    for (int i = 0; i < Cards::BackPictureCount; ++i)
        cards.append({QStringLiteral("B%1").arg(i), Palette::ToIndexed(Backs::Back(i))});
    // Kept apart as well because the contact sheet takes the mask as an argument of its own.
    const QImage mask = Palette::ToIndexed(CardCanvas::Mask());
    cards.append({QStringLiteral("MASK"), mask});

    // Collects the results with &=, which, unlike &&, still runs the right-hand side after a
    // failure. One unwritable file therefore doesn't stop the others.
    bool ok = true;
    for (const ContactSheet::Entry &card : cards)
        ok &= WriteFile(root + "/cards/" + card.name + ".bmp", DibWriter::BmpFile(card.picture));
    ok &= WriteFile(root + "/pictures/banknote100.jpg", JpegWriter::JpegFile(Banknotes::Note100(), 90));
    ok &= WriteFile(root + "/pictures/banknote200.jpg", JpegWriter::JpegFile(Banknotes::Note200(), 90));
    // The picture alone makes an icon file with a single 4-bit image; the overload with a list is
    // used further down.
    ok &= WriteFile(root + "/icons/torvak.ico", IcoWriter::IcoFile(AppIcon::Icon()));
    QList<QImage> programIcons;
    for (const auto &[size, icon] : DesktopIcons::Icons(AppIcon::Icon())) {
        // The size fills both places marked %2, so 48 lands in the folder 48x48.
        ok &= WriteFile(QStringLiteral("%1/desktop/icons/%2x%2/io.github.torvak.Torvak.png").arg(root).arg(size), DesktopIcons::PngFile(icon));
        // Sizes up to the icon's own width are left out of the Windows icon, where the 16-colour
        // image stands first. They are still written as PNG files.
        if (size > AppIcon::Icon().width())
            programIcons.append(icon);
    }
    // The program's own icon on Windows: the window's 16 colours at its own size, the larger
    // sizes enlarged as the menus have them.
    ok &= WriteFile(root + "/icons/torvak_P.ico", IcoWriter::IcoFile(AppIcon::Icon(), programIcons));

    if (parser.isSet(sheetOption)) {
        // These must be spelled like the entry names given above: a letter and the picture's
        // number.
        const QStringList enlarged{"F1", "F13", "F23", "F24", "F38", "F30", "F40", "F51", "F0", "T1", "B0", "B3", "B5", "B8"};
        const QImage sheet = ContactSheet::Build(cards, enlarged, mask);
        QDir().mkpath(QFileInfo(parser.value(sheetOption)).absolutePath());
        // The sheet counts towards the exit code like the other files.
        ok &= sheet.save(parser.value(sheetOption), "PNG");
    }
    // A build step calling this sees a failure if a single file could not be written.
    return ok ? 0 : 1;
}

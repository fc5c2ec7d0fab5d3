/*
 * Fills Frame14 with a right-aligned note and one clickable logo per directory link, laid out row
 * by row; a click opens that portal's home address through the desktop's handler.
 */
#include "launchers/WebDirectoryLinks.h"

#include "launchers/WebHyperlink.h"
#include "launchers/WebUrls.h"
#include "platform/ui/PictureBox.h"

#include <QLabel>

// Resources compiled into a static library must be registered by hand.
static void initLinkLogos() {
    Q_INIT_RESOURCE(weblinks);
}

void buildDirectoryLinks(QWidget* frame14, Services& services) {
    initLinkLogos();
    auto* note = new QLabel(QStringLiteral("根据百度搜索“网址导航”的结果进行先后排列"), frame14);
    // Placed against the frame's right edge with a 24 pixel margin, using the width frame14 has
    // now: a frame 800 wide puts the note at x = 446.
    note->setGeometry(frame14->width() - 24 - 330, 26, 330, 20);
    note->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    note->setStyleSheet(QStringLiteral("color: #6b7f76; background: transparent;"));

    const int logoWidth = 170, logoHeight = 56, left = 24, columnPitch = logoWidth + 22;
    const int firstRowTop = 58, rowPitch = 78;
    int row = 0, column = 0;
    // Links come grouped by row, and a new row number restarts the column. The third logo of row 3
    // (column 2) lands at x = 24 + 2 × 192 = 408, y = 58 + 2 × 78 = 214.
    for (const DirectoryLink& link : directoryLinks()) {
        if (link.row != row) {
            row = link.row;
            column = 0;
        }
        auto* logo = new PictureBox(frame14, PictureBox::Kind::Link);
        logo->setObjectName(link.objectName);
        logo->setGeometry(left + column * columnPitch, firstRowTop + (row - 1) * rowPitch, logoWidth,
                          logoHeight);
        logo->setPicture(directoryLogo(link));
        logo->setToolTip(link.title);
        logo->setAccessibleName(link.title);
        logo->setCursor(Qt::PointingHandCursor);
        // The lambda holds link by reference, which lasts because directoryLinks() returns a
        // static table; the connection ends with frame14.
        QObject::connect(logo, &PictureBox::clicked, frame14,
                         [&services, &link] { openHyperlink(services, directoryUrl(services.web, link)); });
        ++column;
    }
}

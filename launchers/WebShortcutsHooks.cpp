// The main window's web shortcuts: the search box, the directory links and the maker's links.
#include "app/MainWindowHooks.h"

#include "launchers/WebDirectoryLinks.h"
#include "launchers/WebHyperlink.h"
#include "launchers/WebSearchBox.h"
#include "launchers/WebUrls.h"

void installSearchBox(MainForm& form, QWidget* frame1) {
    new SearchBox(frame1, form.services(), form.registry(), form.state.searchBoxActivated);
}

void installDirectoryLinks(MainForm& form, QWidget* frame14) {
    buildDirectoryLinks(frame14, form.services());
}

void openMakerHome(MainForm& form) {
    openHyperlink(form.services(), makerHomeUrl());
}
void openHelpAuthorPage(MainForm& form) {
    openHyperlink(form.services(), helpAuthorUrl());
}
void openDownloadPage(MainForm& form) {
    openHyperlink(form.services(), downloadPageUrl());
}

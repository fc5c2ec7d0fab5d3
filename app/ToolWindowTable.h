#pragma once

#include "app/ProgramModels.h"
#include "forms/FormFactory.h"

#include <QString>

#include <vector>

// One row of the page "功能大全": a tool window of the program, the IP report, or the maker's other program.
struct FeatureRow {
    enum class Action { ShowWindow, IpReport, MakerDownload };
    enum class Failure { None, M301, M261 };
    QString title;
    QString description;
    const char* buttonName;
    QString buttonCaption;
    Action action;
    Failure failure;
    QString icon;     // resource path
    QString formName; // for ShowWindow: the window of its table row
};

// A window's factory as the table holds it: with the models, from which it takes those its window draws.
using ProgramFormFactory = std::unique_ptr<Form> (*)(Services&, FormRegistry&, ProgramModels&);

// Every window of the program in one table: how it is made, its name, and its row of "功能大全" if it has
// one. Adding a tool window is one row here.
struct ToolWindowRow {
    ProgramFormFactory make;   // null for a 功能大全 row that opens no window of ours
    const QString* name;       // its FormNames entry; null with make
    const FeatureRow* feature; // null for a window that is not listed in 功能大全
};

// The rows of "功能大全", in the order of the table.
const std::vector<FeatureRow>& featureRows();

// Registers every window of the table; the models outlive the registry's windows.
void registerAllForms(Services& services, ProgramModels& models, FormRegistry& registry);

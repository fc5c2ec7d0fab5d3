#pragma once

#include <QString>
#include <vector>

// One row of the page "功能大全": the program's own tool windows, and the maker's other program.
struct FeatureRow {
    enum class Action { ShowWindow, IpReport, MakerDownload };
    enum class Failure { None, M301, M261 };
    QString title;
    QString description;
    const char* buttonName;
    QString buttonCaption;
    Action action;
    QString formName; // for ShowWindow
    Failure failure;
    QString icon; // resource path
};

const std::vector<FeatureRow>& featureRows();

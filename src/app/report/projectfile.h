#pragma once

#include "app/report/model.h"

#include <QByteArray>
#include <QString>

namespace kontavo::report {

// The project file format: JSON, described in docs/reports.md. Reading is strict (unknown
// keys, duplicate names and items outside their band are errors) so that a typo in a layout
// shows up when the project is opened, not as a silently missing total.
constexpr int ProjectFormatVersion = 1;

// Throws ReportError naming the path when the file is missing, unreadable or malformed.
Project loadProject(const QString &path);
// `origin` names the text in messages (usually its path).
Project parseProject(const QByteArray &json, const QString &origin);

} // namespace kontavo::report

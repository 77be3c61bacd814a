#pragma once
// Makes the report viewer known to form designs: class ReportViewer (key `zoom`: pageWidth,
// wholePage or a percentage) with the events OnPageChange and OnStatusChange.
#include "platform/common/Namespace.h"

KW_NS_BEGIN
namespace report {

void registerReportComponents();

} // namespace report
KW_NS_END

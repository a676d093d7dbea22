/*
 * Joins heading, number and description into one text with no line break at its end, and keeps the
 * number apart as well.
 */
#include "platform/ErrorReport.h"

namespace corvane {

ErrorReport MakeErrorReport(std::string_view heading, std::int32_t number, std::string_view description)
{
    ErrorReport report;
    report.Number = number;
    report.Text.append(heading);
    report.Text.append("\r\nError Number: ");
    report.Text.append(std::to_string(number));
    report.Text.append("\r\n");
    report.Text.append(description);
    return report;
}

} // namespace corvane

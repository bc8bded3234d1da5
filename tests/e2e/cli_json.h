#pragma once

#include <QProcess>
#include <QStringList>

#include <gtest/gtest.h>
#include <optional>

#include "../cli/json_value.h"

namespace pl::test {

#ifdef PL_CLI_PATH
// The JSON proplens-cli prints for args; the test fails when it does not exit with 0.
inline std::optional<TJson> cliJson(const QStringList& args)
{
    QProcess process;
    process.start(QStringLiteral(PL_CLI_PATH), args);
    process.waitForFinished(30000);
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    return parseJson(process.readAllStandardOutput().toStdString());
}
#endif

} // namespace pl::test

#pragma once

// A test's table with a row for each program of the kit.

#include "kit_programs.h"

#include <QTest>

namespace kit_programs {

// A row for each program, its name in the column "program".
inline void addProgramRows() {
    QTest::addColumn<QString>("program");
    for (const Program& program : programs)
        QTest::newRow(program.name.data()) << QString::fromUtf8(program.name);
}

} // namespace kit_programs

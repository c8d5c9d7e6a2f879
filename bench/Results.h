#pragma once

#include <QString>

#include <vector>

namespace Bench {

/// The samples of every row of the report.
class Results {
public:
    Results();

    bool hasRow(const QString& name) const;
    void add(const QString& name, double measured, double floor);
    /// Prints name, median, median floor, ratio and limit of each row that was measured. False if a ratio is over its
    /// limit.
    bool print() const;

private:
    struct Row {
        QString name;
        double limit = 0;
        std::vector<double> measured;
        std::vector<double> floors;
    };

    std::vector<Row> _rows;
};

} // namespace Bench

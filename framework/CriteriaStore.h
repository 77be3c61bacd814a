#pragma once
// The in-memory tables of filter criteria (columns CONECTOR, CAMPO, OPERADOR, VALOR1, VALOR2): a
// query that opens empty, with cached updates never applied, so rows live only in memory. The
// record lists keep the criteria of their last filter in one; the filter dialog edits its own.
#include "framework/FilterCriteria.h"

#include <vector>

KW_NS_BEGIN

namespace data {
class DataSet;
}

// Empties the target (close and reopen) and appends a copy of every source row, column by position.
void CopiaCriterios(data::DataSet& target, data::DataSet& source);

// The criteria rows in order (the current row moves).
std::vector<FilterCriterion> ReadCriteria(data::DataSet& criteria);

KW_NS_END

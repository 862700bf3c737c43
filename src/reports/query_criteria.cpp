/*
 * Builds the find dialog's default criteria, filling in today's date as the ending date.
 */
#include "reports/query_criteria.h"

#include "base/clock.h"
#include "base/regional_settings.h"

QueryCriteria DefaultQueryCriteria(const RegionalSettings& regional) {
    QueryCriteria criteria;
    criteria.Ending_Date = regional.formatShortDate(Clock::today());
    return criteria;
}

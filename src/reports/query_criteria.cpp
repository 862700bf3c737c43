#include "reports/query_criteria.h"

#include "platform/clock.h"
#include "platform/regional_settings.h"

QueryCriteria DefaultQueryCriteria(const RegionalSettings& regional) {
    QueryCriteria criteria;
    criteria.Ending_Date = regional.formatShortDate(Clock::today());
    return criteria;
}

// The official public-holiday calendar of mainland China for 2024, built into the game in the
// form the calendar service answers: days off (holiday true) and make-up working days (false),
// keyed by month and day.
#include "game/publisher/area_ad_mgr.h"

namespace ll {

// Holds the calendar as one JSON text, joined from adjacent literals. RequestSpecialDay cuts the
// entry objects out with a pattern and does not parse the whole, so the layout matters: each entry
// must begin with "holiday", contain no nested object and end in a comma, except the last. The
// outer "code" and the month-day keys are dropped there; only the fields inside an entry go on, so
// its "date" must be right in itself. Ordinary weekends need no entry, while a weekend day that is
// worked does: 02-04, a Sunday, is listed with holiday false.
const std::string AreaAdMgr::holidayMsg =
    "{\"code\":0,\"holiday\":{"
    "\"01-01\":{\"holiday\":true,\"name\":\"元旦\",\"wage\":3,\"date\":\"2024-01-01\",\"rest\":1},"
    "\"02-04\":{\"holiday\":false,\"name\":\"春节前补班\",\"wage\":1,\"after\":false,\"target\":\"春节\",\"date\":\"2024-02-04\",\"rest\":8},"
    "\"02-10\":{\"holiday\":true,\"name\":\"春节\",\"wage\":3,\"date\":\"2024-02-10\",\"rest\":8},"
    "\"02-11\":{\"holiday\":true,\"name\":\"春节\",\"wage\":3,\"date\":\"2024-02-11\",\"rest\":8},"
    "\"02-12\":{\"holiday\":true,\"name\":\"春节\",\"wage\":3,\"date\":\"2024-02-12\",\"rest\":8},"
    "\"02-13\":{\"holiday\":true,\"name\":\"春节\",\"wage\":2,\"date\":\"2024-02-13\",\"rest\":8},"
    "\"02-14\":{\"holiday\":true,\"name\":\"春节\",\"wage\":2,\"date\":\"2024-02-14\",\"rest\":8},"
    "\"02-15\":{\"holiday\":true,\"name\":\"春节\",\"wage\":2,\"date\":\"2024-02-15\",\"rest\":8},"
    "\"02-16\":{\"holiday\":true,\"name\":\"春节\",\"wage\":2,\"date\":\"2024-02-16\",\"rest\":8},"
    "\"02-17\":{\"holiday\":true,\"name\":\"春节\",\"wage\":2,\"date\":\"2024-02-17\",\"rest\":8},"
    "\"02-18\":{\"holiday\":false,\"name\":\"春节后补班\",\"wage\":1,\"after\":true,\"target\":\"春节\",\"date\":\"2024-02-18\",\"rest\":8},"
    "\"04-04\":{\"holiday\":true,\"name\":\"清明节\",\"wage\":3,\"date\":\"2024-04-04\",\"rest\":3},"
    "\"04-05\":{\"holiday\":true,\"name\":\"清明节\",\"wage\":2,\"date\":\"2024-04-05\",\"rest\":3},"
    "\"04-06\":{\"holiday\":true,\"name\":\"清明节\",\"wage\":2,\"date\":\"2024-04-06\",\"rest\":3},"
    "\"04-07\":{\"holiday\":false,\"name\":\"清明节后补班\",\"wage\":1,\"after\":true,\"target\":\"清明节\",\"date\":\"2024-04-07\",\"rest\":3},"
    "\"04-28\":{\"holiday\":false,\"name\":\"劳动节前补班\",\"wage\":1,\"after\":false,\"target\":\"劳动节\",\"date\":\"2024-04-28\",\"rest\":5},"
    "\"05-01\":{\"holiday\":true,\"name\":\"劳动节\",\"wage\":3,\"date\":\"2024-05-01\",\"rest\":5},"
    "\"05-02\":{\"holiday\":true,\"name\":\"劳动节\",\"wage\":2,\"date\":\"2024-05-02\",\"rest\":5},"
    "\"05-03\":{\"holiday\":true,\"name\":\"劳动节\",\"wage\":2,\"date\":\"2024-05-03\",\"rest\":5},"
    "\"05-04\":{\"holiday\":true,\"name\":\"劳动节\",\"wage\":2,\"date\":\"2024-05-04\",\"rest\":5},"
    "\"05-05\":{\"holiday\":true,\"name\":\"劳动节\",\"wage\":2,\"date\":\"2024-05-05\",\"rest\":5},"
    "\"05-11\":{\"holiday\":false,\"name\":\"劳动节后补班\",\"wage\":1,\"after\":true,\"target\":\"劳动节\",\"date\":\"2024-05-11\",\"rest\":5},"
    "\"06-08\":{\"holiday\":true,\"name\":\"端午节\",\"wage\":2,\"date\":\"2024-06-08\",\"rest\":3},"
    "\"06-09\":{\"holiday\":true,\"name\":\"端午节\",\"wage\":2,\"date\":\"2024-06-09\",\"rest\":3},"
    "\"06-10\":{\"holiday\":true,\"name\":\"端午节\",\"wage\":3,\"date\":\"2024-06-10\",\"rest\":3},"
    "\"09-14\":{\"holiday\":false,\"name\":\"中秋节前补班\",\"wage\":1,\"after\":false,\"target\":\"中秋节\",\"date\":\"2024-09-14\",\"rest\":3},"
    "\"09-15\":{\"holiday\":true,\"name\":\"中秋节\",\"wage\":2,\"date\":\"2024-09-15\",\"rest\":3},"
    "\"09-16\":{\"holiday\":true,\"name\":\"中秋节\",\"wage\":2,\"date\":\"2024-09-16\",\"rest\":3},"
    "\"09-17\":{\"holiday\":true,\"name\":\"中秋节\",\"wage\":3,\"date\":\"2024-09-17\",\"rest\":3},"
    "\"09-29\":{\"holiday\":false,\"name\":\"国庆节前补班\",\"wage\":1,\"after\":false,\"target\":\"国庆节\",\"date\":\"2024-09-29\",\"rest\":7},"
    "\"10-01\":{\"holiday\":true,\"name\":\"国庆节\",\"wage\":3,\"date\":\"2024-10-01\",\"rest\":7},"
    "\"10-02\":{\"holiday\":true,\"name\":\"国庆节\",\"wage\":3,\"date\":\"2024-10-02\",\"rest\":7},"
    "\"10-03\":{\"holiday\":true,\"name\":\"国庆节\",\"wage\":3,\"date\":\"2024-10-03\",\"rest\":7},"
    "\"10-04\":{\"holiday\":true,\"name\":\"国庆节\",\"wage\":2,\"date\":\"2024-10-04\",\"rest\":7},"
    "\"10-05\":{\"holiday\":true,\"name\":\"国庆节\",\"wage\":2,\"date\":\"2024-10-05\",\"rest\":7},"
    "\"10-06\":{\"holiday\":true,\"name\":\"国庆节\",\"wage\":2,\"date\":\"2024-10-06\",\"rest\":7},"
    "\"10-07\":{\"holiday\":true,\"name\":\"国庆节\",\"wage\":2,\"date\":\"2024-10-07\",\"rest\":7},"
    "\"10-12\":{\"holiday\":false,\"name\":\"国庆节后补班\",\"wage\":1,\"after\":true,\"target\":\"国庆节\",\"date\":\"2024-10-12\",\"rest\":7}"
    "}}";

}  // namespace ll

#include "records/record_types.h"

#include "util/text.h"

namespace cardvale {

std::string DateText(const RecordTime& time) {
    return ZeroPadInt(time.year, 4) + ZeroPadInt(time.month, 2) + ZeroPadInt(time.day, 2);
}

std::string TimeOfDayText(const RecordTime& time, char separator) {
    return ZeroPadInt(time.hour, 2) + separator + ZeroPadInt(time.minute, 2) + separator +
           ZeroPadInt(time.second, 2);
}

}  // namespace cardvale

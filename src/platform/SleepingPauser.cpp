#include "platform/SleepingPauser.h"

#include <QThread>

namespace korvalo {

void SleepingPauser::pauseMs(int ms)
{
    if (ms > 0)
        QThread::msleep(static_cast<unsigned long>(ms));
}

} // namespace korvalo

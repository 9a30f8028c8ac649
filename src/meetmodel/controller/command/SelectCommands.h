#pragma once

#include "meetmodel/controller/constant/AppNotifications.h"
#include "meetmodel/model/vo/MeetCompetitorVO.h"
#include "meetmodel/model/vo/MeetEventVO.h"
#include "platform/base/Error.h"
#include "platform/mvc/Command.h"

namespace tarvello {

/// Asks for the lists that the screens of a selected record will show, as far as they are due. The rows arrive later,
/// with the proxies' notifications. A body of another kind is ignored.
template <class VO>
class SelectCommand : public Command
{
public:
    void execute(const Notification& notification) final
    {
        try {
            if (const auto record = notification.body.as<VO>())
                load(record);
        } catch (const std::exception& error) {
            sendNotification(AppNotifications::APP_ERROR, notification.body, messageOf(error));
        }
    }

private:
    virtual void load(const Ref<VO>& record) = 0;
};

class SelectMeetCommand : public SelectCommand<MeetVO>
{
public:
    static constexpr auto NAME = "SelectMeetCommand"_L1;

private:
    void load(const Ref<MeetVO>& meet) override;
};

class SelectCompetitorCommand : public SelectCommand<CompetitorVO>
{
public:
    static constexpr auto NAME = "SelectCompetitorCommand"_L1;

private:
    void load(const Ref<CompetitorVO>& competitor) override;
};

class SelectMeetCompetitorCommand : public SelectCommand<MeetCompetitorVO>
{
public:
    static constexpr auto NAME = "SelectMeetCompetitorCommand"_L1;

private:
    void load(const Ref<MeetCompetitorVO>& entry) override;
};

class SelectMeetEventCommand : public SelectCommand<MeetEventVO>
{
public:
    static constexpr auto NAME = "SelectMeetEventCommand"_L1;

private:
    void load(const Ref<MeetEventVO>& event) override;
};

} // namespace tarvello

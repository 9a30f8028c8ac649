#pragma once

#include "support/MeetDriver.h"
#include "support/ServiceProcess.h"

namespace tarvello {

inline const auto EVERY_SOURCE = testing::Values("Shared", "Local", "LocalSyncDB");

/// A fixture with a started facade on one source, and a new, empty meet stored there. For "Shared" it runs the service
/// and registers its owner. The test fails if it leaves an "applicationerror" that it has not taken.
class StoredMeetTest : public testing::Test
{
protected:
    explicit StoredMeetTest(const QString& source = "Local")
        : service(source == "Shared" ? std::make_unique<ServiceProcess>() : nullptr)
        , app(source, server())
    {
        if (service)
            app.registerUser();
        driver.createMeet();
    }

    void TearDown() override { EXPECT_THAT(app.takeErrors(), IsEmpty()); }

    QString server() const { return service ? service->address() : QString(); }

    QStringList stored() const { return MeetDriver::readStore(app.source()->name(), server()); }

    std::unique_ptr<ServiceProcess> service;
    StartedFacade app;
    MeetDriver driver{app};
};

/// The same on each source of `EVERY_SOURCE`.
class EverySourceTest : public testing::WithParamInterface<const char*>, public StoredMeetTest
{
protected:
    EverySourceTest()
        : StoredMeetTest(GetParam())
    {
    }
};

inline std::string sourceName(const testing::TestParamInfo<const char*>& info)
{
    return info.param;
}

} // namespace tarvello

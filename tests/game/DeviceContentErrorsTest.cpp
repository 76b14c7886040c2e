// Out-of-range settings of the device and dressing components are load errors that name the file and the
// field, so a broken scene is refused with a clear message instead of scheduling or building nonsense.
#include <gtest/gtest.h>

#include "platform/content/Content.h"
#include "tests/support/EngineFixture.h"

using DeviceContentTest = EngineTest;

// Each case builds a scene of one object with one faulty component and compares the complete error
// list, so a missing, reworded or additional error fails the test.
TEST_F(DeviceContentTest, BadDeviceAndDressingSettingsAreLoadErrorsNamingFileAndField) {
    struct Case {
        const char* component;
        const char* error;
    };
    // Every fragment has a single fault. The hour and minute cases therefore fill both
    // notification lists, since an empty one would add an error of its own, as the third case
    // shows for Android.
    const Case cases[] = {
        {R"({"type": "NotificationSystem", "specificHours": 24, "notificationAndroid": ["a"],
             "notificationIOS": ["b"]})",
         "scene.json: /objects/0/components/0/specificHours: must be an hour from 0 to 23, got 24"},
        {R"({"type": "NotificationSystem", "specificMinutes": -1, "notificationAndroid": ["a"],
             "notificationIOS": ["b"]})",
         "scene.json: /objects/0/components/0/specificMinutes: must be a minute from 0 to 59, got -1"},
        {R"({"type": "NotificationSystem", "notificationIOS": ["b"]})",
         "scene.json: /objects/0/components/0/notificationAndroid: needs at least one text"},
        {R"({"type": "CheatManager", "correctOrder": []})",
         "scene.json: /objects/0/components/0/correctOrder: needs at least one corner (0 bottom left, 1 "
         "bottom "
         "right, 2 up left, 3 up right)"},
        {R"({"type": "Vek.EnvironmentManager", "background": 7})",
         "scene.json: /objects/0/components/0/background: must be 0 (Water1) or 1 (Water2), got 7"},
        {R"({"type": "GridGenerator", "width": -2, "height": 3})",
         "scene.json: /objects/0/components/0/width: must not be negative, got -2"},
    };
    for (const Case& c : cases) {
        // A fresh report for each case keeps errors from carrying over; its name is the prefix
        // expected in the messages, and no file is read.
        LoadReport report{"scene.json", {}};
        // The fragment becomes the first component of the first object, which is why the expected
        // paths start with /objects/0/components/0.
        const Json doc = Json::parse(
            std::string(R"({"objects": [{"id": 1, "name": "Thing", "components": [)") + c.component + "]}]}");
        Content::BuildObjects(doc, report);
        EXPECT_EQ(report.errors, std::vector<std::string>{c.error}) << c.component;
    }
    // Zero is the boundary of the size check: a width of -2 is refused above, while 0 by 0 must
    // load without errors.
    LoadReport fine{"scene.json", {}};
    Content::BuildObjects(Json::parse(R"({"objects": [{"id": 1, "name": "Grid", "components": [
        {"type": "GridGenerator", "width": 0, "height": 0}]}]})"),
                          fine);
    EXPECT_TRUE(fine.ok()) << "an empty grid is allowed";
}

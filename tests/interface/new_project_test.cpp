/*
 * Checks the sheet that creates an empty project, from typing a name to the folder on disk. The
 * fixture raises the model's flag for the sheet, and success or Escape is seen by that flag going
 * down again. Creation runs in the background, so one test waits for it to end and also inspects
 * the sheet while it is still under way.
 */
#include "interface/new_project/new_project_view.h"
#include "platform/file_info.h"
#include "support/fake_desktop.h"
#include "support/gui/screen.h"
#include "support/model/model_fixture.h"

#include <QAbstractButton>

namespace velmora::test {
namespace {

class NewProjectSheet : public testing::Test, protected ModelFixture {
protected:
    // Raised here because the sheet is built directly, without a window to open it; otherwise the
    // later checks that it closed would prove nothing.
    NewProjectSheet() { model->showNewProject = true; }

    const FakeDesktop desktop;
    NewProjectView sheet{*model};
    const Screen screen{sheet};
};

TEST_F(NewProjectSheet, ReturnCreatesListsAndOpensTheProject) {
    screen.type("empty-project-name", "  ");
    EXPECT_FALSE(screen.enabled("Create project"));

    // The blanks around the name are dropped, as the folder below shows; a name of blanks alone
    // leaves the button disabled.
    screen.type("empty-project-name", " 1 Elm Road ");
    screen.press(Qt::Key_Return);

    ASSERT_TRUE(desktop.opens(projects / "1 Elm Road"));
    EXPECT_TRUE(isFolder(projects / "1 Elm Road/Footage"));
    EXPECT_EQ(*model->existingProjects, QStringList{"1 Elm Road"});
    EXPECT_FALSE(*model->showNewProject);
}

TEST_F(NewProjectSheet, ARefusalKeepsTheNameForAnotherTry) {
    const QString refusal = "“Elm” already exists. Choose Add to existing project, or another name.";
    createFolders(projects / "Elm");
    screen.type("empty-project-name", "Elm");
    screen.click("Create project");
    ASSERT_TRUE(waitUntil([&] { return screen.shows(refusal); }));
    EXPECT_EQ(screen.textOf("empty-project-name"), "Elm");

    // Without the event loop, the second attempt stays under way.
    const QWidget& error = screen.find(refusal);
    // Looked up before the clicks, while the sheet is at rest, and then used directly so that the
    // attempt does not finish in between.
    auto& cancel = screen.find<QAbstractButton>("Cancel");
    auto& create = screen.find<QAbstractButton>("Create project");
    create.click();
    // Has to be ignored, because the attempt is still running and the sheet must stay open for its
    // answer.
    cancel.click();
    sheet.refreshNow();
    EXPECT_FALSE(error.isVisible() || cancel.isEnabled() || create.isEnabled());
    EXPECT_TRUE(*model->showNewProject);

    // Cancel becomes usable again once the attempt has ended. Escape then closes the sheet and
    // takes the error with it.
    ASSERT_TRUE(waitUntil([&] { return screen.enabled("Cancel"); }));
    screen.press(Qt::Key_Escape);
    EXPECT_FALSE(*model->showNewProject);
    EXPECT_FALSE(*model->error);
}

} // namespace
} // namespace velmora::test

#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Template.h"
#include "src/services/LeaderboardParams.h"
#include "src/views/BaseViewController.h"
#include "src/views/LeaderboardItemController.h"

namespace engine {
class Button;
class CanvasGroup;
class InputField;
class RectTransform;
class Text;
}  // namespace engine

namespace Tindrel {

// The online leaderboard screen. A player without a name first picks one (checked against a
// pattern, then against the board); a registered player sees the board, ranked and filled row by
// row, with a line for the own rank; when the service cannot be reached a panel says so. Rows are
// made when first needed and reused from one showing to the next.
class LeaderboardViewController : public BaseViewController {
public:
    // References into the view's own template.
    struct Authored {
        engine::CanvasGroup* canvasGroup = nullptr;
        engine::RectTransform* servicesUnavailablePanelTrans = nullptr;
        engine::RectTransform* setUsernamePanelTrans = nullptr;
        engine::RectTransform* leaderboardPanelTrans = nullptr;
        engine::RectTransform* contentTrans = nullptr;
        engine::InputField* usernameInputField = nullptr;
        engine::Text* localUsernameText = nullptr;
        engine::Text* usernameErrorText = nullptr;
        engine::Template<LeaderboardItemController> leaderboardItemControllerTemplate;
        // The confirm button, held back while a name is being checked.
        engine::Button* confirmButton = nullptr;
        // Under the refusal: what a name may be, or that the limit cut the typing.
        engine::Text* usernameHintText = nullptr;
        // In the field: characters typed of the most allowed, "7/16".
        engine::Text* usernameCountText = nullptr;
        // The player's own line, right side: the level reached, as the rows show theirs.
        engine::Text* localLevelText = nullptr;
        // Distance from one row's top to the next one's, in the content.
        float rowPitch = 96.f;
    };

    static constexpr float kFadeTime = 0.75f;
    static constexpr float kItemDelay = 0.05f;
    static constexpr std::string_view kInvalidUsernameText = "Please Choose A Different Username !";
    static constexpr std::string_view kUsernameExistsText = "The Username Already Exists !";

    // A view with no widgets (its show and close still work): tests that only watch the hooks.
    LeaderboardViewController() : LeaderboardViewController(Authored{}) {}
    explicit LeaderboardViewController(Authored authored);

    void OnShow() override;
    void OnClose() override;
    // While the name entry shows, its field keeps the focus, so nothing typed goes astray.
    void Update() override;

    // Confirm, and Enter in the name field.
    void OnClickConfirmButton();
    void OnClickCloseButton();

    // The first row not in use, or a new one made from the template.
    LeaderboardItemController* GetLeaderboardItemController();
    // Adds the rows one by one, kItemDelay apart, and names the player's rank once it is reached.
    engine::Routine CRCreateLeaderboardItems(std::vector<LeaderboardParams> listPlayerData);

    // A name starts with a character from "A" to "z" (which takes in [ \ ] ^ _ and `) and goes on
    // with at least one more of those, "|", "." or white space. A name with "|" is refused as well:
    // the board's rows are split there, so the player would never find it again.
    static bool IsValidUsername(std::string_view username);
    // Why a name is refused, in words a player can act on ("A name starts with a letter, not \"4\"."),
    // or empty for a name IsValidUsername takes.
    static std::string UsernameRefusal(std::string_view username);
    static constexpr std::string_view kCheckingText = "Checking the name on the board...";
    // Told when typing ran into the field's limit.
    static std::string LimitText(int limit);

    const std::vector<LeaderboardItemController*>& ListLeaderboardItemController() const {
        return listLeaderboardItemController;
    }

private:
    // The answers of the leaderboard manager; `showing` tells an answer for this showing from a late
    // one for an earlier showing, which is dropped.
    void OnConnected(unsigned showing, bool connected);
    void OnConnectedForUsername(unsigned showing, bool connected, const std::string& username);
    void OnUsernameChecked(unsigned showing, bool exists, const std::string& username);
    void ShowBoard();
    void SetChecking(bool on);
    void ShowError(std::string_view message);
    void ShowHint(std::string_view hint);
    void ShowCount();

    const Authored authored_{};
    std::vector<LeaderboardItemController*> listLeaderboardItemController;
    unsigned showing = 0;
    bool checking = false;
};

}  // namespace Tindrel

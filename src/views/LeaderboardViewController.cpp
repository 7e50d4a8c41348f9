#include "src/views/LeaderboardViewController.h"

#include <algorithm>
#include <utility>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/prefs/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"
#include "src/model/PlayerPrefsKeys.h"
#include "src/model/StoredValues.h"
#include "src/services/LeaderboardManager.h"
#include "src/views/ViewServices.h"

namespace Tindrel {

namespace {

constexpr std::string_view kWhiteSpace = " \t\n\v\f\r";

std::string Trim(std::string_view text) {
    const size_t begin = text.find_first_not_of(kWhiteSpace);
    if (begin == std::string_view::npos) return {};
    const size_t end = text.find_last_not_of(kWhiteSpace);
    return std::string(text.substr(begin, end - begin + 1));
}

void SetText(engine::Text* text, std::string_view value) {
    if (text) text->SetText(value);
}

void SetTextActive(engine::Text* text, bool active) {
    if (text) text->sceneObject().SetActive(active);
}

std::string RankLine(std::string_view rank, std::string_view username) {
    return std::string(rank) + ". " + std::string(username);
}

}  // namespace

LeaderboardViewController::LeaderboardViewController(Authored authored)
    : BaseViewController(Tindrel::ViewType::LEADERBOARD_VIEW), authored_(std::move(authored)) {
    if (!authored_.usernameInputField) return;
    // The field and the view are one template's and go together.
    authored_.usernameInputField->AddValueChangedListener([this](const std::string&) {
        ShowCount();
        if (authored_.usernameHintText &&
            authored_.usernameHintText->text() == LimitText(authored_.usernameInputField->characterLimit()))
            SetTextActive(authored_.usernameHintText, false);
    });
    authored_.usernameInputField->AddLimitListener(
        [this](const std::string&) { ShowHint(LimitText(authored_.usernameInputField->characterLimit())); });
    authored_.usernameInputField->AddSubmitListener([this](const std::string&) { OnClickConfirmButton(); });
}

bool LeaderboardViewController::IsValidUsername(std::string_view username) {
    auto inRange = [](char c) { return c >= 'A' && c <= 'z'; };
    auto continues = [&](char c) {
        return inRange(c) || c == '.' || kWhiteSpace.find(c) != std::string_view::npos;
    };
    if (username.size() < 2 || !inRange(username[0])) return false;
    return std::all_of(username.begin() + 1, username.end(), continues);
}

std::string LeaderboardViewController::UsernameRefusal(std::string_view username) {
    if (IsValidUsername(username) && username.find('|') == std::string_view::npos) return {};
    const auto quoted = [](char c) {
        // A character the player can read back; anything else (accents, emoji) is named in general.
        return c > 0x20 && c < 0x7F ? std::string(" \"") + c + "\"" : std::string();
    };
    if (username.find_first_not_of(kWhiteSpace) == std::string_view::npos)
        return "Type a name first: at least 2 letters.";
    const char first = username[0];
    if (kWhiteSpace.find(first) != std::string_view::npos) return "A name cannot start with a space.";
    if (!(first >= 'A' && first <= 'z')) {
        const std::string shown = quoted(first);
        return shown.empty() ? "A name starts with a letter (A to Z)."
                             : "A name starts with a letter, not" + shown + ".";
    }
    if (username.size() < 2) return "A name needs at least 2 letters.";
    for (const char c : username.substr(1)) {
        const bool allowed =
            (c >= 'A' && c <= 'z' && c != '|') || c == '.' || kWhiteSpace.find(c) != std::string_view::npos;
        if (allowed) continue;
        const std::string shown = quoted(c);
        return "Only letters, spaces and dots are allowed" + (shown.empty() ? "." : ":" + shown + " is not.");
    }
    return "Only letters, spaces and dots are allowed.";
}

std::string LeaderboardViewController::LimitText(int limit) {
    return "A name has at most " + std::to_string(limit) + " characters.";
}

void LeaderboardViewController::OnShow() {
    ++showing;
    SetChecking(false);
    if (authored_.canvasGroup) FadeInCanvasGroup(authored_.canvasGroup, kFadeTime, 0.f);
    SetActive(authored_.servicesUnavailablePanelTrans, false);
    SetActive(authored_.setUsernamePanelTrans, false);
    SetActive(authored_.leaderboardPanelTrans, false);
    LeaderboardManager* leaderboard = ViewServices::Leaderboard();
    if (leaderboard ? leaderboard->IsSetUsername() : !StoredValues::Username().empty()) {
        SetText(authored_.localUsernameText, RankLine("#", StoredValues::Username()));
        SetText(authored_.localLevelText, ViewServices::LevelText());
        // Without the service's client there is no board to reach.
        if (!leaderboard) return OnConnected(showing, false);
        engine::Ref<LeaderboardViewController> self(this);
        const unsigned now = showing;
        leaderboard->CheckConnectedToDreamloServices([self, now](bool connected) {
            if (self) self->OnConnected(now, connected);
        });
        return;
    }
    SetActive(authored_.setUsernamePanelTrans, true);
    SetTextActive(authored_.usernameErrorText, false);
    SetTextActive(authored_.usernameHintText, false);
    SetText(authored_.localUsernameText, "");
    SetText(authored_.localLevelText, "");
    ShowCount();
    if (authored_.usernameInputField) authored_.usernameInputField->Activate();
}

void LeaderboardViewController::Update() {
    if (!authored_.usernameInputField || !authored_.setUsernamePanelTrans || checking) return;
    if (authored_.setUsernamePanelTrans->sceneObject().activeInHierarchy() &&
        !authored_.usernameInputField->isFocused())
        authored_.usernameInputField->Activate();
}

void LeaderboardViewController::OnClose() {
    ++showing;
    for (LeaderboardItemController* row : listLeaderboardItemController) row->sceneObject().SetActive(false);
    // The next board starts at its top again.
    if (authored_.contentTrans) {
        authored_.contentTrans->SetAnchoredPosition(engine::Vector2(0));
        authored_.contentTrans->SetSizeDelta(engine::Vector2(authored_.contentTrans->sizeDelta().x, 0));
    }
    if (authored_.canvasGroup) authored_.canvasGroup->SetAlpha(0.f);
    sceneObject().SetActive(false);
}

void LeaderboardViewController::OnConnected(unsigned now, bool connected) {
    if (now != showing) return;
    if (!connected) {
        SetActive(authored_.servicesUnavailablePanelTrans, true);
        return;
    }
    SetActive(authored_.leaderboardPanelTrans, true);
    ShowBoard();
}

void LeaderboardViewController::ShowBoard() {
    LeaderboardManager* leaderboard = ViewServices::Leaderboard();
    if (!leaderboard) return;
    engine::Ref<LeaderboardViewController> self(this);
    const unsigned now = showing;
    leaderboard->GetPlayerLeaderboardData([self, now](const std::vector<LeaderboardParams>& rows) {
        if (self && now == self->showing) self->StartCoroutine(self->CRCreateLeaderboardItems(rows));
    });
}

void LeaderboardViewController::OnClickConfirmButton() {
    ViewServices::PlayButtonSound();
    SetTextActive(authored_.usernameErrorText, false);
    // One check at a time: a second press would register the name twice and fill the board twice.
    if (checking) return;
    const std::string username =
        authored_.usernameInputField ? authored_.usernameInputField->text() : std::string();
    SetTextActive(authored_.usernameHintText, false);
    if (const std::string refusal = UsernameRefusal(username); !refusal.empty()) {
        ShowError(kInvalidUsernameText);
        ShowHint(refusal);
        return;
    }
    LeaderboardManager* leaderboard = ViewServices::Leaderboard();
    if (!leaderboard) {
        OnConnectedForUsername(showing, false, username);
        return;
    }
    SetChecking(true);
    engine::Ref<LeaderboardViewController> self(this);
    const unsigned now = showing;
    leaderboard->CheckConnectedToDreamloServices([self, now, username](bool connected) {
        if (self) self->OnConnectedForUsername(now, connected, username);
    });
}

void LeaderboardViewController::OnConnectedForUsername(unsigned now, bool connected,
                                                       const std::string& username) {
    if (now != showing) return;
    LeaderboardManager* leaderboard = ViewServices::Leaderboard();
    if (!connected || !leaderboard) {
        SetChecking(false);
        SetActive(authored_.servicesUnavailablePanelTrans, true);
        SetActive(authored_.setUsernamePanelTrans, false);
        SetActive(authored_.leaderboardPanelTrans, false);
        return;
    }
    const std::string trimmed = Trim(username);
    if (authored_.usernameInputField) authored_.usernameInputField->SetText(trimmed);
    engine::Ref<LeaderboardViewController> self(this);
    leaderboard->CheckUsernameExists(trimmed, [self, now, trimmed](bool exists) {
        if (self) self->OnUsernameChecked(now, exists, trimmed);
    });
}

void LeaderboardViewController::OnUsernameChecked(unsigned now, bool exists, const std::string& username) {
    if (now != showing) return;
    SetChecking(false);
    if (exists) {
        ShowError(kUsernameExistsText);
        ShowHint("Someone on the board has it: try another.");
        return;
    }
    SetTextActive(authored_.usernameErrorText, false);
    SetActive(authored_.setUsernamePanelTrans, false);
    SetActive(authored_.leaderboardPanelTrans, true);
    if (engine::SettingsStore* store = ViewServices::Store())
        store->SetString(PlayerPrefsKeys::PPK_SAVED_USER_NAME, username);
    SetText(authored_.localUsernameText, RankLine("N/A", username));
    SetText(authored_.localLevelText, ViewServices::LevelText());
    if (LeaderboardManager* leaderboard = ViewServices::Leaderboard())
        leaderboard->SetPlayerLeaderboardData();
    ShowBoard();
}

void LeaderboardViewController::OnClickCloseButton() {
    ViewServices::PlayButtonSound();
    ViewServices::ShowView(ViewType::HOME_VIEW);
}

LeaderboardItemController* LeaderboardViewController::GetLeaderboardItemController() {
    for (LeaderboardItemController* row : listLeaderboardItemController)
        if (!row->sceneObject().activeSelf()) return row;
    // Made straight under the content (its place in use), and kept off until it is used.
    LeaderboardItemController* row =
        engine::Instantiate(authored_.leaderboardItemControllerTemplate,
                            authored_.contentTrans ? &authored_.contentTrans->transform() : &transform());
    if (!row) return nullptr;
    row->sceneObject().SetActive(false);
    listLeaderboardItemController.push_back(row);
    return row;
}

engine::Routine LeaderboardViewController::CRCreateLeaderboardItems(
    std::vector<LeaderboardParams> listPlayerData) {
    const std::string username = StoredValues::Username();
    for (size_t i = 0; i < listPlayerData.size(); ++i) {
        LeaderboardItemController* row = GetLeaderboardItemController();
        if (!row) co_return;
        if (authored_.contentTrans) {
            row->transform().SetParent(&authored_.contentTrans->transform(), true);
            // The list's layout: rows stacked from the top, the content as tall as its rows.
            if (auto* rect = row->sceneObject().GetComponent<engine::RectTransform>())
                rect->SetAnchoredPosition(
                    engine::Vector2(rect->anchoredPosition().x, -authored_.rowPitch * float(i)));
            authored_.contentTrans->SetSizeDelta(engine::Vector2(
                authored_.contentTrans->sizeDelta().x,
                std::max(authored_.contentTrans->sizeDelta().y, authored_.rowPitch * float(i + 1))));
        }
        row->sceneObject().SetActive(true);
        const int rank = static_cast<int>(i) + 1;
        row->OnSetup(rank, listPlayerData[i]);
        const bool own = listPlayerData[i].Username == username;
        row->SetHighlighted(own);
        if (own) SetText(authored_.localUsernameText, RankLine("#" + std::to_string(rank), username));
        co_await engine::WaitForSeconds(kItemDelay);
    }
}

void LeaderboardViewController::SetChecking(bool on) {
    checking = on;
    if (authored_.confirmButton) authored_.confirmButton->SetInteractable(!on);
    // The name being checked is the one registered: the field takes no typing meanwhile, and says why.
    if (authored_.usernameInputField) authored_.usernameInputField->SetInteractable(!on);
    if (on) {
        ShowHint(kCheckingText);
    } else if (authored_.usernameHintText && authored_.usernameHintText->text() == kCheckingText) {
        SetTextActive(authored_.usernameHintText, false);
    }
}

void LeaderboardViewController::ShowHint(std::string_view hint) {
    SetText(authored_.usernameHintText, hint);
    SetTextActive(authored_.usernameHintText, true);
}

void LeaderboardViewController::ShowCount() {
    if (!authored_.usernameCountText || !authored_.usernameInputField) return;
    const int limit = authored_.usernameInputField->characterLimit();
    const size_t typed = engine::Utf8::CountCodepoints(authored_.usernameInputField->text());
    authored_.usernameCountText->SetText(limit > 0 ? std::to_string(typed) + "/" + std::to_string(limit)
                                                   : std::to_string(typed));
}

void LeaderboardViewController::ShowError(std::string_view message) {
    SetText(authored_.usernameErrorText, message);
    SetTextActive(authored_.usernameErrorText, true);
}

}  // namespace Tindrel

#pragma once

#include <string>
#include <vector>

#include "banter/Phrases.h"
#include "engine/Animation.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Render.h"
#include "state/ItemKind.h"

namespace field {

// Runs one level scene of the egg field: the item pool and its launches, the wolf's poses and
// the chute taps, the pace schedule, the outcome of every item, the dialogs and the end of a
// run. Items are children of this component's object and send it Picked/Fallen.
class MainScript : public engine::Component {
public:
    static constexpr int kCopiesPerTemplate = 25;

    // Scene data.
    std::vector<engine::ObjectRef> wolfs;         // pose objects in chute order
    std::vector<engine::ObjectRef> eggs;          // item templates
    std::vector<int> eggsCount;                   // launch weight per template
    std::vector<engine::AnimationClipRef> clips;  // roll clips in chute order, named by chute
    engine::ObjectRef wolfBomb;
    engine::ObjectRef wolfLightning;
    engine::ObjectRef glue;
    engine::ObjectRef dialog;
    engine::Ref<engine::TextMesh> dialogText;
    engine::ObjectRef pause;
    engine::ObjectRef whatToDo;
    engine::ObjectRef adv;
    engine::ObjectRef advOnLose;
    engine::ObjectRef rewardPropositionScreen;
    // Built at set-up.
    std::vector<engine::ObjectRef> eggsOnScene;  // copy j of template i at 25 * i + j
    std::vector<engine::Ref<engine::Animation>> eggsAnims;
    std::vector<GameStats::ItemKind> eggsKinds;  // the kind of each pooled copy
    // Run state.
    engine::ObjectRef lastWolf;
    float time = 0;  // game clock at the last launch
    float delay = 1.0f;
    float gameSpeed = 1.0f;
    int totalCount = 0;
    bool isEggsFalling = false;
    bool isDialogOpened = false;
    bool gameOver = false;
    engine::Ref<engine::TextMesh> scores;
    engine::Ref<banter::Phrases> phrases;
    int glueLayers = 0;
    bool rewarded = false;

    void Start() override;
    void Update() override;
    void OnApplicationFocus(bool focused) override;

    void SetWolf(int i);
    // The kind of a pooled item (its root); anything not in the pool counts as an egg.
    GameStats::ItemKind KindOf(const engine::GameObject& item) const;
    void PutEgg();
    engine::Routine ShowDialog(std::string name);

    // Outcomes, from the items.
    void Picked(engine::GameObject& item);
    void Fallen(engine::GameObject& item);
    void StartFalling();
    void StopFalling();
    void SlowDown();
    void SpeedUp();
    void Lightning2();
    void Lightning3();
    void DisableAllEggs(engine::GameObject& keep);

    // End of a run, the extra-life offer and the rewarded continue.
    void EndGame();
    void TryShowRewardProposition();
    void AcceptRewardProposition();
    void DeclineRewardProposition();
    void RewardVideoClosed();
    void RewardVideoRewarded();
    void OnSceneManagerFocus(bool f);

private:
    void SizeCamera();
    void ShowModeIndicator();
    void BuildPool();
    static GameStats::ItemKind KindOfTemplate(const engine::GameObject& original);
    void CopyTemplate(engine::GameObject& original, std::string& cloneName,
                      GameStats::ItemKind kind);
    // The pace step; true when it played the ending and the frame's work stops there.
    bool PaceStep();
    void PrepareNextLevel();
    void PlayEnding();
    void HandleChuteTap();
    void HandleChuteKeys();  // Q/A/P/L and the arrows turn the wolf as a tap on the chute does
    void HandleControls();
    void HandleBackKey();
    void TogglePause();
    void OpenDialog(const std::string& name);
    void CloseDialog();
    void AnswerDialog(const std::string& name);
    void HitSequence(engine::GameObject& item, engine::GameObject* hitPose);
    void Hold(engine::GameObject& item);
    void ShowScore();

    // Per template, the name its pooled copies carry; built once so launches build no strings.
    std::vector<std::string> cloneNames_;
    std::vector<GameStats::ItemKind> templateKinds_;
    int preparedFor_ = -1;  // the score of the level change whose scene is being prepared
};

}  // namespace field

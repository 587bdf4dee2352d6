#pragma once
// The menu controller: turns the child's choices on the menu into a scene change behind a
// loading page, toggles the exit panel with the back key, and quits on request.

#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneLoad.h"
#include "engine/core/Sequence.h"

namespace eng {
class Object;
}

namespace Paint {

class GalleryPage;
class LvlManager;
class N_Lvl_Manager;
class NeverDestroyData;

class GameManager : public eng::Component {
public:
    static GameManager* _gameManager() { return gameManager_.Get(); }

    LvlManager* Color_Fill_Mang = nullptr;
    N_Lvl_Manager* Number_Fill_Mang = nullptr;
    eng::Object* ExitGame = nullptr;
    std::int32_t SceneNo = 0;
    std::int32_t LVL_NO = 0;
    std::shared_ptr<eng::SceneLoad> Opretion;
    eng::Object* _LodingPage = nullptr;
    eng::Ref<NeverDestroyData> _DataTravler;
    // The gallery page, which takes the back key first while it is open.
    GalleryPage* Gallery_Page = nullptr;

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;

    void SceneToLoad(int Scene);
    void SelecteLvl(int Lvl);
    void Selected_Scene_Lvl(int Scene_No, int Lvl_No);
    void LoadFunPaint(int Scene);
    void Quit();
    eng::Sequence LoadAscyncManager();

private:
    eng::Sequence LodingScreen();
    void ShowLoadingPage();
    // While the loading page shows, the world prepares the scene to come (its pictures and
    // art), a little each frame, so that its first frame is on time. It starts a frame after
    // the page, when the scene to load is known (LoadFunPaint names it after starting the page).
    eng::Sequence PrepareWhileLoading();

    static inline eng::Ref<GameManager> gameManager_;
};

}  // namespace Paint

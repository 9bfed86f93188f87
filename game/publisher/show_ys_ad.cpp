/*
 * Hooks the buttons found at Start to the advert request; buttons added later are not hooked.
 */
#include "game/publisher/show_ys_ad.h"

#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "game/publisher/adss.h"

namespace ll {

void showYSAd::Start() {
    objs.clear();
    Obj().GetAllInChildren<Button>(objs);
    for (Button* b : objs) b->onClick.AddListener([] { ADSS::Ins().ShowCustomAd(); });
}

}  // namespace ll

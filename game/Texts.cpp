#include "game/Texts.h"

#include "engine/ui/Label.h"

namespace game {

const LocalizedText Texts::TapToContinue{{
    "Tap the Screen to Continue",
    "画面をタップして続ける",
    "点击屏幕继续",
    "화면을 터치하여 계속하기",
    "Коснитесь экрана, чтобы продолжить",
}};

const LocalizedText Texts::NightPrefix{{"Night ", "夜 ", "夜晚 ", "밤 ", "Ночь "}};

const LocalizedText Texts::NarrationA{{
    "Something feels wrong tonight. I think someone has come back.",
    "今夜は何かがおかしい。誰かが戻ってきた気がする。",
    "今晚感觉有些不对劲。我觉得有人回来了。",
    "오늘 밤은 뭔가 이상해. 누군가 돌아온 것 같아.",
    "Сегодня ночью что-то не так. Кажется, кто-то вернулся.",
}};

const LocalizedText Texts::NarrationB{{
    "I remember now. For eight days something has kept me from any rest.",
    "思い出した。この八日間、何かにずっと安らぎを奪われている。",
    "我想起来了。这八天来，总有什么东西让我不得安宁。",
    "이제 기억나. 여드레 동안 무언가가 나를 계속 괴롭혀 왔어.",
    "Теперь я вспомнил. Восемь дней что-то не даёт мне покоя.",
}};

const LocalizedText Texts::NarrationC{{
    "It happens every night.",
    "毎晩、それは起こる。",
    "每天晚上都会发生。",
    "매일 밤 그 일이 일어나.",
    "Это происходит каждую ночь.",
}};

const LocalizedText Texts::NarrationD{{
    "Two weeks later. The ghost no longer comes, but I am still worried: the phone is still out there.",
    "二週間後。あの幽霊はもう来ない。でも、まだ不安だ。あの電話がまだ外にあるのだから。",
    "两周后。那个鬼魂再也没有出现，可我还是放心不下：那部手机还在外面。",
    "2주 후. 그 유령은 더 이상 오지 않지만, 여전히 불안해. 그 전화기가 아직 저 밖에 있으니까.",
    "Прошло две недели. Призрак больше не приходит, но мне всё ещё тревожно: телефон по-прежнему где-то там.",
}};

void Texts::write(engine::Label* label, const LocalizedText& text, int language, std::string_view suffix) {
    const std::string* form = text.form(language);
    if (!label || !form) return;
    label->text = *form;
    label->text += suffix;
}

}  // namespace game

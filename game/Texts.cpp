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

// --- interaction: look probe prompts and remarks ---

const LocalizedText Texts::CollectedDiskPrefix{{
    "Collected Disk ",
    "収集されたディスク ",
    "收集的磁盘 ",
    "수집한 디스크 ",
    "Собранный диск ",
}};

const LocalizedText Texts::LateNight{{
    "It's late night. It's not the right time to go out",
    "もう夜遅い。今は外に出るべきじゃない",
    "已经是深夜了。现在不是出门的时候",
    "이미 늦은 밤이야. 지금은 밖에 나갈 때가 아니야",
    "Уже поздняя ночь. Сейчас не время выходить",
}};

const LocalizedText Texts::RiskyToGoOut{{
    "It's risky to go out, maybe someone is inside this apartment",
    "外に出るのは危険だ。このアパートの中に誰かいるかもしれない",
    "出去太危险了，也许有人就在这间公寓里",
    "밖에 나가는 건 위험해. 이 아파트 안에 누군가 있을지도 몰라",
    "Выходить опасно, может быть, кто-то есть в этой квартире",
}};

const LocalizedText Texts::NotThisTime{{
    "Not this time!",
    "今はだめだ！",
    "现在还不行！",
    "지금은 안 돼!",
    "Не сейчас!",
}};

const LocalizedText Texts::GoToHospital{{
    "Go to Hospital",
    "病院へ行く",
    "前往医院",
    "병원으로 가기",
    "Пойти в больницу",
}};

const LocalizedText Texts::Go{{"Go", "行く", "(E) 前往", "(E) 가기", "(E) Пойти"}};

const LocalizedText Texts::FreedHim{{
    "I've freed him!",
    "彼を解放した！",
    "我把他放出来了！",
    "그를 풀어줬어!",
    "Я освободил его!",
}};

const LocalizedText Texts::TryToUnlock{{
    "Try to Unlock",
    "解錠を試みる",
    "尝试解锁",
    "잠금 해제 시도",
    "Попробовать открыть",
}};

const LocalizedText Texts::NothingSpecial{{
    "Nothing speacial",
    "Nothing speacial",
    "Nothing speacial",
    "Nothing speacial",
    "Nothing speacial",
}};

const LocalizedText Texts::SetUpCctvBeforeSleep{{
    "I need to set up cctv first before going to sleep \n (Look for the x mark on the ceiling to attach the "
    "cctv there)",
    "寝る前にまず防犯カメラを設置しないと \n（天井のXマークを探して、そこに防犯カメラを取り付けよう）",
    "睡觉前我得先装好监控摄像头 \n（在天花板上找到X标记，把摄像头装在那里）",
    "자기 전에 먼저 CCTV를 설치해야 해 \n(천장의 X 표시를 찾아 그곳에 CCTV를 달자)",
    "Перед сном нужно установить камеры \n (Найди отметку X на потолке и прикрепи туда камеру)",
}};

const LocalizedText Texts::GoToSleep{{"Go to sleep", "寝る", "去睡觉", "잠자기", "Лечь спать"}};

const LocalizedText Texts::CantSleepPrompt{{
    "I can't sleep",
    "眠れない",
    "我睡不着",
    "잠이 안 와",
    "Я не могу уснуть",
}};

const LocalizedText Texts::Inspect{{"Inspect", "調べる", "检查", "조사하기", "Осмотреть"}};

const LocalizedText Texts::NotNow{{"(Not now)", "(Not now)", "(Not now)", "(Not now)", "(Not now)"}};

const LocalizedText Texts::RemarkDoor{{
    "I can't open the door",
    "ドアが開かない",
    "这扇门打不开",
    "문이 열리지 않아",
    "Я не могу открыть дверь",
}};

const LocalizedText Texts::RemarkBedTime{{"2:27 AM", "2:27 AM", "2:27 AM", "2:27 AM", "2:27 AM"}};

const LocalizedText Texts::RemarkCantSleep{{
    "I can't sleep",
    "眠れないです。",
    "我睡不着",
    "잠이 안 와",
    "Я не могу уснуть",
}};

const LocalizedText Texts::RemarkEat{{"....", "....", "....", "....", "...."}};

const LocalizedText Texts::RemarkSelvine{{
    "Holy Selvine, watch over this house tonight.",
    "聖セルヴィーネよ、今夜この家をお守りください。",
    "圣塞尔维娜啊，今夜请守护这个家。",
    "성녀 셀비네여, 오늘 밤 이 집을 지켜 주소서.",
    "Святая Сельвина, храни этот дом этой ночью.",
}};

const LocalizedText Texts::RemarkVorrantfam{{
    "Vorrant, Selvine and Aurel, hear us.",
    "Vorrant, Selvine and Aurel, hear us.",
    "Vorrant, Selvine and Aurel, hear us.",
    "Vorrant, Selvine and Aurel, hear us.",
    "Vorrant, Selvine and Aurel, hear us.",
}};

const LocalizedText Texts::RemarkVorrant{{
    "Vorrant, keep the dark away from me.",
    "ヴォラントよ、闇を私から遠ざけてください。",
    "沃兰特啊，请让黑暗远离我。",
    "보란트여, 어둠을 내게서 멀리해 주소서.",
    "Воррант, отведи от меня тьму.",
}};

const LocalizedText Texts::Collect{{"Collect", "集める", "收集", "수집하기", "Собрать"}};

const LocalizedText Texts::Pick{{"Pick", "拾う", "拾起", "줍기", "Подобрать"}};

const LocalizedText Texts::GiveStuffToy{{
    ": give stuff toy.",
    "：ぬいぐるみを渡す。",
    "：把毛绒玩具给她。",
    ": 봉제 인형을 건넨다.",
    ": отдать мягкую игрушку.",
}};

const LocalizedText Texts::GetOutOfMyWay{{
    ":'Can you get out of my way?'",
    "：「そこをどいてくれる？」",
    "：“你能让开吗？”",
    ": '길 좀 비켜 줄래?'",
    ": «Ты можешь уйти с дороги?»",
}};

const LocalizedText Texts::SheWantsHerToys{{
    "(She wants to bring her stuff toys back)",
    "[彼女はぬいぐるみを取り戻したがっている]",
    "（她想把她的毛绒玩具找回来）",
    "(그녀는 자신의 봉제 인형을 되찾고 싶어 한다)",
    "(Она хочет вернуть свои мягкие игрушки)",
}};

const LocalizedText Texts::SheWantsHerToysSpaced{{
    "( She wants to bring her stuff toys back )",
    "[ 彼女はぬいぐるみを取り戻したがっている ]",
    "（ 她想把她的毛绒玩具找回来 ）",
    "( 그녀는 자신의 봉제 인형을 되찾고 싶어 한다 )",
    "( Она хочет вернуть свои мягкие игрушки )",
}};

const LocalizedText Texts::TragicDeath{{
    "They died in tragic death",
    "彼らは悲惨な死を遂げた",
    "他们死得很惨",
    "그들은 비극적인 죽음을 맞았다",
    "Они погибли трагической смертью",
}};

const LocalizedText Texts::AreYouLonely{{
    ": 'Are you lonely?'",
    "：「寂しいの？」",
    "：“你孤单吗？”",
    ": '외롭니?'",
    ": «Тебе одиноко?»",
}};

const LocalizedText Texts::WantSomethingHelp{{
    ": 'Do you want something? Help?'",
    "：「何か欲しいの？助けが必要？」",
    "：“你想要什么吗？需要帮忙吗？”",
    ": '뭔가 원하는 거 있어? 도와줄까?'",
    ": «Тебе что-то нужно? Помочь?»",
}};

const LocalizedText Texts::NoCctvInHands{{
    "I don't have CCTV on my hands",
    "手元に防犯カメラがない",
    "我手上没有监控摄像头",
    "내 손에 CCTV가 없어",
    "У меня в руках нет камеры",
}};

const LocalizedText Texts::InstallCctv{{
    "Install CCTV camera",
    "防犯カメラを設置する",
    "安装监控摄像头",
    "CCTV 카메라 설치하기",
    "Установить камеру",
}};

const LocalizedText Texts::PickUpCctv{{
    "Pick up cctv",
    "防犯カメラを拾う",
    "拿起监控摄像头",
    "CCTV 집기",
    "Взять камеру",
}};

const LocalizedText Texts::SetUpThisOneFirst{{
    "I need to setup this one first (go to sleep after you set up all cctvs)",
    "まずこれを設置しないと（全部の防犯カメラを設置したら寝よう）",
    "我得先把这个装好（装好所有监控摄像头后再去睡觉）",
    "먼저 이걸 설치해야 해 (CCTV를 모두 설치한 뒤에 자자)",
    "Сначала нужно установить эту (ложись спать, когда установишь все камеры)",
}};

const LocalizedText Texts::InteractComputer{{
    "Interact computer",
    "パソコンを使う",
    "使用电脑",
    "컴퓨터 사용하기",
    "Воспользоваться компьютером",
}};

const LocalizedText Texts::Empty{{"", "", "", "", ""}};

const LocalizedText Texts::TurnOff{{"Turn Off", "消す", "关灯", "끄기", "Выключить"}};

const LocalizedText Texts::TurnOn{{"Turn On", "つける", "开灯", "켜기", "Включить"}};

const LocalizedText Texts::Open{{"Open", "開ける", "打开", "열기", "Открыть"}};

const LocalizedText Texts::Close{{"Close", "閉める", "关上", "닫기", "Закрыть"}};

const LocalizedText Texts::OpenDoor{{"Open door", "ドアを開ける", "开门", "문 열기", "Открыть дверь"}};

const LocalizedText Texts::SeeItThroughCctvFirst{{
    "I need to see it first through CCTV",
    "まず防犯カメラで確認しないと",
    "我得先通过监控看一看",
    "먼저 CCTV로 확인해야 해",
    "Сначала нужно посмотреть через камеру",
}};

const LocalizedText Texts::PeekDoorOpen{
    {"Open door", "ドアを開ける", "ドアを開ける", "ドアを開ける", "ドアを開ける"}};

const LocalizedText Texts::PeekDoorPeep{{
    "Peep out the Door",
    "ドアをちらりと覗く",
    "ドアをちらりと覗く",
    "ドアをちらりと覗く",
    "ドアをちらりと覗く",
}};

const LocalizedText Texts::DoorNeedsKey{{
    "The door needs a key!",
    "このドアには鍵が必要だ！",
    "这扇门需要钥匙！",
    "이 문은 열쇠가 필요해!",
    "Для этой двери нужен ключ!",
}};

const LocalizedText Texts::NeedHammer{{
    "I need a hammer or some kind of iron to break this wall.",
    "この壁を壊すにはハンマーか鉄の棒のようなものが必要だ。",
    "我需要一把锤子或者什么铁器才能砸开这面墙。",
    "이 벽을 부수려면 망치나 쇠붙이 같은 게 필요해.",
    "Чтобы пробить эту стену, нужен молоток или какая-нибудь железка.",
}};

const LocalizedText Texts::NoKeyYet{{
    "I don't have a key to it. I think the keys are around.",
    "ここの鍵を持っていない。鍵はこの辺りにあると思う。",
    "我没有这里的钥匙。我想钥匙就在附近。",
    "여기 열쇠가 없어. 열쇠는 이 근처에 있을 것 같아.",
    "У меня нет от неё ключа. Думаю, ключи где-то рядом.",
}};

const LocalizedText Texts::AnotherKey{{
    "Another key? Maybe the keys are just around the corner",
    "また鍵？鍵はすぐそこにあるのかもしれない",
    "又要钥匙？也许钥匙就在拐角处",
    "또 열쇠야? 열쇠는 바로 근처에 있을지도 몰라",
    "Ещё один ключ? Может быть, ключи совсем рядом",
}};

const LocalizedText Texts::SelectKey1{{
    "Open Inventory | Select key 1",
    "インベントリを開く | 鍵1を選ぶ",
    "打开物品栏 | 选择钥匙1",
    "인벤토리 열기 | 열쇠 1 선택",
    "Откройте инвентарь | Выберите ключ 1",
}};

const LocalizedText Texts::SelectHammer{{
    "Open Inventory | Select hammer",
    "インベントリを開く | ハンマーを選ぶ",
    "打开物品栏 | 选择锤子",
    "인벤토리 열기 | 망치 선택",
    "Откройте инвентарь | Выберите молоток",
}};

const LocalizedText Texts::SelectKey2{{
    "Open Inventory | Select key 2",
    "インベントリを開く | 鍵2を選ぶ",
    "打开物品栏 | 选择钥匙2",
    "인벤토리 열기 | 열쇠 2 선택",
    "Откройте инвентарь | Выберите ключ 2",
}};

const LocalizedText Texts::SelectKey3{{
    "Open Inventory | Select key 3",
    "インベントリを開く | 鍵3を選ぶ",
    "打开物品栏 | 选择钥匙3",
    "인벤토리 열기 | 열쇠 3 선택",
    "Откройте инвентарь | Выберите ключ 3",
}};

const LocalizedText Texts::ShakeYourPhone{{
    "(Shake your phone)",
    "（スマホを振ってください）",
    "（摇一摇手机）",
    "(휴대폰을 흔드세요)",
    "(Встряхните телефон)",
}};

// --- settings panels, main menu and settings values ---

const LocalizedText Texts::MenuContinue{{"CONTINUE", "続行", "继续", "계속하기", "Продолжить"}};
const LocalizedText Texts::MenuNewGame{{"NEW GAME", "新しいゲーム", "新游戏", "새 게임", "Новая игра"}};
const LocalizedText Texts::MenuCredits{{"CREDITS", "クレジット", "制作人员", "크레딧", "Титры"}};
const LocalizedText Texts::MenuExit{{"EXIT", "終了", "退出", "나가기", "Выйти"}};
const LocalizedText Texts::MenuPressAny{{
    "Tap anywhere to Start",
    "どこでもタップして開始",
    "按任意键开始",
    "아무 키나 눌러서 시작하세요",
    "Нажмите любую клавишу для начала",
}};
const LocalizedText Texts::MenuResetProgress{{
    "Are you sure?\nyour progress will return to zero.",
    "本当によろしいですか？\n進行状況はゼロに戻ります。",
    "你确定吗？\n你的进度将归零。",
    "정말 하시겠어요?\n진행 상황이 처음으로 돌아갑니다.",
    "Вы уверены?\nВаш прогресс будет сброшен.",
}};
const LocalizedText Texts::MenuYes{{"Yes.", "はい。", "是的。", "네.", "Да."}};
const LocalizedText Texts::MenuNo{{"No.", "いいえ。", "不。", "아니요.", "Нет."}};
const LocalizedText Texts::MenuExtrasPanel{{
    "Please Finish the game first \nbefore accessing the extras.",
    "エクストラを見るには、\n先にゲームをクリアしてください。",
    "请先通关游戏，\n再查看额外内容。",
    "추가 콘텐츠를 보려면 먼저 게임을 끝내 주세요.",
    "Сначала пройдите игру,\nчтобы открыть дополнительные материалы.",
}};
const LocalizedText Texts::MenuExtras{{"EXTRAS", "エクストラ", "额外内容", "추가 콘텐츠", "Дополнительно"}};
const LocalizedText Texts::MenuOk{{"Ok.", "了解", "好的。", "알겠어요.", "Хорошо."}};

const LocalizedText Texts::SettingsTitle{{"Settings", "設定", "设置", "설정", "Настройки"}};
const LocalizedText Texts::SettingsSubtitle{{"Subtitle", "サブタイトル", "字幕", "자막", "Субтитры"}};
const LocalizedText Texts::SettingsGraphics{{"Graphics", "グラフィックス", "图形", "그래픽", "Графика"}};
const LocalizedText Texts::SettingsMusicVolume{{
    "Music Volume", "音楽の音量", "音乐音量", "음악 볼륨", "Громкость музыки"}};
const LocalizedText Texts::SettingsSfxVolume{{
    "SFX Volume", "効果音の音量", "SFX 音量", "효과음 볼륨", "Громкость звуковых эффектов"}};
const LocalizedText Texts::SettingsMouseSensitivity{{
    "Mouse Sensitivity", "感度", "灵敏度", "민감도", "Чувствительность"}};
const LocalizedText Texts::SettingsSensitivity{{"Sensitivity", "感度", "灵敏度", "민감도", "Чувствительность"}};
const LocalizedText Texts::SettingsGamma{{
    "Adjust the gamma by moving the slider until objects are barely visible",
    "物がかろうじて見えるくらいになるまで、スライダーを動かしてガンマを調整してください",
    "移动滑块调整伽马值，直到物体勉强可见",
    "물체가 겨우 보일 때까지 슬라이더를 움직여 감마를 조정하세요",
    "Настройте гамму ползунком так, чтобы предметы были едва различимы",
}};
const LocalizedText Texts::SettingsResume{{"Resume", "再開", "继续", "재개", "Возобновить"}};
const LocalizedText Texts::SettingsGoToMainMenu{{
    "Go to main menu", "メインメニューに戻る", "前往主菜单", "메인 메뉴로 이동", "Перейти в главное меню"}};
const LocalizedText Texts::SettingsExit{{"Exit", "終了する", "退出", "나가기", "Выйти"}};
const LocalizedText Texts::SettingsEnterDone{{
    "Enter if done", "完了したら入る", "完成后进入", "완료되면 들어오세요", "Войдите, если закончено"}};
const LocalizedText Texts::SettingsLanguage{{"ENGLISH", "JAPANESE", "CHINESE", "KOREAN", "RUSSIAN"}};

const LocalizedText Texts::GraphicsHigh{{"HIGH", "非常に高い", "高", "높음", "ВЫСОКИЙ"}};
const LocalizedText Texts::GraphicsMedium{{"MEDIUM", "高", "中", "중간", "СРЕДНИЙ"}};
const LocalizedText Texts::GraphicsLow{{"LOW", "低", "低", "낮음", "НИЗКИЙ"}};

const LocalizedText Texts::SettingsReduceFlashing{{
    "Reduce flashing and shaking",
    "点滅と揺れを抑える",
    "减少闪烁和晃动",
    "깜빡임과 흔들림 줄이기",
    "Меньше вспышек и тряски",
}};
const LocalizedText Texts::SettingsLeftHanded{{
    "Left-handed layout", "左利き用レイアウト", "左手布局", "왼손잡이 배치", "Раскладка для левшей"}};
const LocalizedText Texts::SettingsFrameRate{{
    "Frame rate limit", "フレームレート上限", "帧率上限", "프레임 속도 제한", "Ограничение частоты кадров"}};
const LocalizedText Texts::SettingsSafeArea{{"Safe area", "セーフエリア", "安全区域", "안전 영역", "Безопасная зона"}};
const LocalizedText Texts::SettingOn{{"ON", "オン", "开", "켜짐", "ВКЛ"}};
const LocalizedText Texts::SettingOff{{"OFF", "オフ", "关", "꺼짐", "ВЫКЛ"}};
const LocalizedText Texts::SubtitleSmall{{"SMALL", "小", "小", "작게", "МЕЛКИЕ"}};
const LocalizedText Texts::SubtitleMedium{{"MEDIUM", "中", "中", "보통", "СРЕДНИЕ"}};
const LocalizedText Texts::SubtitleLarge{{"LARGE", "大", "大", "크게", "КРУПНЫЕ"}};

void Texts::write(engine::Label* label, const LocalizedText& text, int language, std::string_view suffix) {
    const std::string* form = text.form(language);
    if (!label || !form) return;
    label->text = *form;
    label->text += suffix;
}

}  // namespace game

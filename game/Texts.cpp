/*
 * Defines the game's player-facing wording as constants and puts one of them on a label. A
 * constant holds five views of string literals, and the place in its braces is the language index
 * that write hands to LocalizedText::form. write then sets the label to the chosen form and
 * appends a suffix, which is how a prefix ending in a space is completed. Some constants are
 * arrays picked by page, tool or note, and several of these describe the same people in different
 * orders. Their order is therefore data: moving an entry means checking the arrays that go with
 * it.
 */
#include "game/Texts.h"

#include "engine/ui/Label.h"

namespace game {

// The outer braces make the LocalizedText and the inner ones its array of five. Fewer than five
// strings still compile, and the places left over become empty views, so write would blank the
// label for those languages; a sixth string does not compile. A comma lost between two lines has a
// similar effect, because adjacent literals join: English and Japanese would share index 0,
// Russian would move to index 3, and index 4 would be empty.
const LocalizedText Texts::TapToContinue{{
    "Tap the Screen to Continue",
    "画面をタップして続ける",
    "点击屏幕继续",
    "화면을 터치하여 계속하기",
    "Коснитесь экрана, чтобы продолжить",
}};

// Ends in a space in all five forms because write joins the suffix directly. With the suffix "3",
// language 0 gives "Night 3" and language 4 gives "Ночь 3"; without the space the first would read
// "Night3".
const LocalizedText Texts::NightPrefix{{"Night ", "夜 ", "夜晚 ", "밤 ", "Ночь "}};

// Holds two sentences and no line break, so a break can come only from the label. HudRenderer
// wraps at the width of the label's rectangle when wrap is set, and otherwise such a text comes
// out as one long line.
const LocalizedText Texts::NarrationA{{
    "Something feels wrong tonight. I think someone has come back.",
    "今夜は何かがおかしい。誰かが戻ってきた気がする。",
    "今晚感觉有些不对劲。我觉得有人回来了。",
    "오늘 밤은 뭔가 이상해. 누군가 돌아온 것 같아.",
    "Сегодня ночью что-то не так. Кажется, кто-то вернулся.",
}};

// The eight days are written into the wording of each form, and the Korean one uses a single word
// for them. Nothing fills the number in, so a change to it has to be made by hand in five places.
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

// The two weeks are fixed in the wording too. The Korean form writes them with the digit 2 and the
// others with words or characters, so a search for one spelling does not find them all.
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

// Unlike the narrations above, this remark has no closing full stop in any form. A suffix given to
// write would follow the last letter directly, so it would have to bring its own space or
// punctuation.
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

// The \n puts the hint in brackets on a line of its own in all five forms, and it breaks the line
// even on a label that does not wrap. The English form is two adjacent literals that the compiler
// joins, so the space before the first closing quote is what keeps "the" and "cctv" apart.
const LocalizedText Texts::SetUpCctvBeforeSleep{{
    "I need to set up cctv first before going to sleep \n (Look for the x mark on the ceiling to attach the "
    "cctv there)",
    "寝る前にまず防犯カメラを設置しないと \n（天井のXマークを探して、そこに防犯カメラを取り付けよう）",
    "睡觉前我得先装好监控摄像头 \n（在天花板上找到X标记，把摄像头装在那里）",
    "자기 전에 먼저 CCTV를 설치해야 해 \n(천장의 X 표시를 찾아 그곳에 CCTV를 달자)",
    "Перед сном нужно установить камеры \n (Найди отметку X на потолке и прикрепи туда камеру)",
}};

const LocalizedText Texts::GoToSleep{{"Go to sleep", "寝る", "去睡觉", "잠자기", "Лечь спать"}};

// Differs from RemarkCantSleep only in Japanese, where the remark has the polite ending and a full
// stop. They are separate constants, so a correction to one leaves the other as it is.
const LocalizedText Texts::CantSleepPrompt{{
    "I can't sleep",
    "眠れない",
    "我睡不着",
    "잠이 안 와",
    "Я не могу уснуть",
}};

const LocalizedText Texts::Inspect{{"Inspect", "調べる", "检查", "조사하기", "Осмотреть"}};

// Repeats one string in all five places because form has no fallback: it returns whatever stands
// at the index. VideoClip::title works differently and turns to English when a title is missing.
// Leaving four places empty here would blank the label in those languages instead of showing the
// English words.
const LocalizedText Texts::NotNow{{"(Not now)", "(Not now)", "(Not now)", "(Not now)", "(Not now)"}};

const LocalizedText Texts::RemarkDoor{{
    "I can't open the door",
    "ドアが開かない",
    "这扇门打不开",
    "문이 열리지 않아",
    "Я не могу открыть дверь",
}};

// A fixed clock reading, not one taken from the game's time. It stays in the 12-hour style in all
// five forms, so a change of the hour has to be repeated five times.
const LocalizedText Texts::RemarkBedTime{{"2:27 AM", "2:27 AM", "2:27 AM", "2:27 AM", "2:27 AM"}};

const LocalizedText Texts::RemarkCantSleep{{
    "I can't sleep",
    "眠れないです。",
    "我睡不着",
    "잠이 안 와",
    "Я не могу уснуть",
}};

const LocalizedText Texts::RemarkEat{{"....", "....", "....", "....", "...."}};

// The name is written in the script of each language, as in RemarkVorrant. RemarkVorrantfam keeps
// the Latin spelling in all five places. Renaming one of these figures therefore takes a separate
// edit for each script, and a search for the Latin name finds only part of the places.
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

// Starts with a colon, so it reads on from something shown before it. write puts the form at the
// start of the label and adds only after it, so whatever belongs in front has to come from
// elsewhere. Japanese and Chinese use the full-width colon without a space after it, and the other
// three an ordinary colon and a space.
const LocalizedText Texts::GiveStuffToy{{
    ": give stuff toy.",
    "：ぬいぐるみを渡す。",
    "：把毛绒玩具给她。",
    ": 봉제 인형을 건넨다.",
    ": отдать мягкую игрушку.",
}};

// The quotation marks are part of the string and follow the language: single quotes in English and
// Korean, corner brackets in Japanese, curly double quotes in Chinese and guillemets in Russian.
// Code that shows the text must not add its own. AreYouLonely and WantSomethingHelp are written in
// the same way.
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

// The same words as SheWantsHerToys, with a space inside each bracket in all five forms. Neither
// constant is built from the other, so a change of wording has to be made in both.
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

// The part in brackets tells the player when sleeping is allowed: after all the cameras are set
// up. It states a rule of the game, as SetUpCctvBeforeSleep does, so the two have to agree with
// each other and with the condition under which sleeping is offered.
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

// The Chinese forms of TurnOff and TurnOn name the light, while the other four languages say only
// off or on. On a prompt for something other than a lamp these constants would be wrong in Chinese
// alone, which is easy to miss when testing in English.
const LocalizedText Texts::TurnOff{{"Turn Off", "消す", "关灯", "끄기", "Выключить"}};

const LocalizedText Texts::TurnOn{{"Turn On", "つける", "开灯", "켜기", "Включить"}};

const LocalizedText Texts::Open{{"Open", "開ける", "打开", "열기", "Открыть"}};

// Fits a door or a drawer. The Japanese and Chinese verbs here are those for shutting a physical
// thing, and ItemsClose has the ones for closing a page or a panel. English, Korean and Russian
// are the same in both, so a mix-up shows in two languages only.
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

// The key's number is part of the wording, so the three SelectKey texts are whole constants, not
// one prefix with a suffix. The number is the one in the tool's name, not its index: "Key 1"
// stands at index 2 of ToolNames.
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

// The brackets belong to the string, full-width in Japanese and Chinese and plain in the other
// forms, so code that shows the text must not add a pair of its own.
const LocalizedText Texts::ShakeYourPhone{{
    "(Shake your phone)",
    "（スマホを振ってください）",
    "（摇一摇手机）",
    "(휴대폰을 흔드세요)",
    "(Встряхните телефон)",
}};

// --- items: the inventory's put-away/take-out button ---

const LocalizedText Texts::PutAway{{"Put away", "しまう", "收起", "집어넣기", "Убрать"}};
const LocalizedText Texts::TakeOut{{"Take out", "取り出す", "拿出", "꺼내기", "Достать"}};

// This is the word that the SelectKey and SelectHammer prompts tell the player to open, in all
// five languages. Renaming it here means renaming it in those four prompts as well, or they send
// the player to a heading that is not on the screen.
const LocalizedText Texts::ItemsInventory{{"Inventory", "インベントリ", "物品栏", "인벤토리", "Инвентарь"}};
const LocalizedText Texts::ItemsNotes{{"Notes", "メモ", "笔记", "메모", "Записки"}};
// Made to be completed by a suffix: "2" in language 0 gives "Note 2". In Japanese, Chinese and
// Korean the trailing space is the only difference from ItemsNotes, so the two are easily confused
// there, and a number added to ItemsNotes would stick to the word.
const LocalizedText Texts::ItemsNote{{"Note ", "メモ ", "笔记 ", "메모 ", "Записка "}};
const LocalizedText Texts::ItemsClose{{"Close", "閉じる", "关闭", "닫기", "Закрыть"}};
// An array has one more pair of braces than a single text: the outermost pair holds the entries,
// and each entry has its own two. form checks the language index only, so the caller has to keep
// the folder index within 0 to 2.
const LocalizedText Texts::ItemsFolders[3] = {
    {{"Case files", "ケースファイル", "案件档案", "사건 파일", "Личные дела"}},
    {{"Missing persons", "行方不明者", "失踪者", "실종자", "Пропавшие"}},
    {{"Diary", "日記", "日记", "일기", "Дневник"}},
};
// The Japanese form uses another word for the cameras than prompts such as InstallCctv and
// PickUpCctv, so a search for one Japanese term does not find both.
const LocalizedText Texts::ItemsCctvApp{{"CCTV", "監視カメラ", "监控", "CCTV", "Камеры"}};
const LocalizedText Texts::ItemsBack{{"Back", "戻る", "返回", "뒤로", "Назад"}};
// The index is not the key's number. Index 0 is the crowbar, index 1 is key 2, index 2 is key 1
// and index 3 is key 3. Sorting the keys into numeric order would swap the names of keys 1 and 2
// for code that picks an entry by its tool's position.
const LocalizedText Texts::ToolNames[4] = {
    {{"Crowbar", "バール", "撬棍", "쇠지렛대", "Лом"}},
    {{"Key 2", "鍵2", "钥匙2", "열쇠 2", "Ключ 2"}},
    {{"Key 1", "鍵1", "钥匙1", "열쇠 1", "Ключ 1"}},
    {{"Key 3", "鍵3", "钥匙3", "열쇠 3", "Ключ 3"}},
};
// Entries 0 to 3 name the people of the laptop's profile pages in another order: entry 0 goes with
// ProfileTitles[3], entry 1 with [1], entry 2 with [0] and entry 3 with [2]. Entries 4 to 7 follow
// GhostFileTitles in order, so the page is the entry minus 4, and entry 6 goes with ghost file 2.
// A name inserted in the middle shifts both pairings.
const LocalizedText Texts::CaseFileEntries[8] = {
    {{"Sella Tolvane", "セラ・トルヴェイン", "塞拉·托尔万", "셀라 톨베인", "Селла Толвейн"}},
    {{"Dr. Edrin Orlenby", "エドリン・オーレンビー医師", "埃德林·奥伦比医生", "에드린 오렌비 박사",
      "Доктор Эдрин Орленби"}},
    {{"Dr. Mira Vessaly", "ミラ・ヴェサリー医師", "米拉·维萨莉医生", "미라 베살리 박사",
      "Доктор Мира Вессали"}},
    {{"Harlan Prenwick", "ハーラン・プレンウィック", "哈兰·普伦威克", "할런 프렌윅", "Харлан Пренвик"}},
    {{"Ada Ombrin", "エイダ・オンブリン", "艾达·翁布林", "에이다 옴브린", "Ада Омбрин"}},
    {{"Tobias Pemble", "トバイアス・ペンブル", "托拜厄斯·彭布尔", "토바이어스 펨블", "Тобиас Пембл"}},
    {{"Marta Corvith", "マルタ・コーヴィス", "玛尔塔·科维斯", "마르타 코비스", "Марта Корвит"}},
    {{"The names", "名前の一覧", "名单", "이름 목록", "Список имён"}},
};

// --- items: clue notes, by note number ---
// Each names a person whose profile file on the laptop holds the dates a padlock code is made of
// (docs/clues.md has the codes).

const LocalizedText Texts::ClueNotes[5] = {
    {{
        "Sella Tolvane.\nHer keycode is her birth year.\nI should look her up on the laptop.",
        "セラ・トルヴェイン。\n彼女のキーコードは生まれた年。\nノートパソコンで調べてみよう。",
        "塞拉·托尔万。\n她的密码就是她的出生年份。\n我得用笔记本电脑查一查她。",
        "셀라 톨베인.\n그녀의 키코드는 태어난 해다.\n노트북으로 찾아봐야겠어.",
        "Селла Толвейн.\nЕё код — год её рождения.\nНадо поискать её на ноутбуке.",
    }},
    {{
        "Dr. Mira Vessaly.\nHer keycode combines her birthday and her birth year.\nI need the laptop to find "
        "out "
        "when she was born.\nThe drawing points to the gate on the ground floor.\nHer staff locker by the "
        "gate opens with her birth year alone.",
        "ミラ・ヴェサリー医師。\n彼女のキーコードは誕生日と生まれた年の組み合わせ。\nいつ生まれたのかは"
        "ノートパソコンで調べるしかない。\nこの絵は一階のゲートを指している。\n"
        "ゲートの横にある彼女のロッカーは、生まれた年だけで開く。",
        "米拉·维萨莉医生。\n她的密码由她的生日和出生年份组成。\n我需要用笔记本电脑查出她的出生日期。\n"
        "这幅画指向一楼的大门。\n也许密码是生日的前两位数字，加上出生年份的后两位数字。\n"
        "大门旁她的员工储物柜，只用出生年份就能打开。",
        "미라 베살리 박사.\n그녀의 키코드는 생일과 태어난 해를 합친 것이다.\n언제 태어났는지 노트북으로 "
        "알아봐야 해.\n그림은 1층 게이트를 가리키고 있어.\n어쩌면 생일의 앞 두 자리와 태어난 해의 뒤 두 "
        "자리일지도 "
        "몰라.\n게이트 옆 그녀의 직원용 사물함은 태어난 해만으로 열린다.",
        "Доктор Мира Вессали.\nЕё код складывается из дня рождения и года рождения.\nЧтобы узнать, когда она "
        "родилась, мне нужен ноутбук.\nРисунок указывает на ворота на первом этаже.\nМожет быть, это первые "
        "две "
        "цифры дня рождения и последние две цифры года рождения.\nЕё шкафчик для персонала у ворот "
        "открывается одним годом рождения.",
    }},
    {{
        "Dr. Edrin Orlenby.\nHis keycode is his birth year with the doctor in front of it: the D he signed "
        "with, "
        "as a number.\nI think it begins with 41...",
        "エドリン・オーレンビー医師。\n彼のキーコードは生まれた年の前に「医師」を置いたもの。署名に使っていた"
        " D "
        "を数字にして。\nたぶん 41 から始まる……",
        "埃德林·奥伦比医生。\n他的密码是在出生年份前面加上“医生”：把他签名用的字母 D 换成数字。\n"
        "我猜开头是 41……",
        "에드린 오렌비 박사.\n그의 키코드는 태어난 해 앞에 '의사'를 붙인 것. 그가 서명하던 D를 숫자로 "
        "바꿔서.\n"
        "아마 41로 시작하는 것 같아...",
        "Доктор Эдрин Орленби.\nЕго код — год рождения, а перед ним «доктор»: буква D, которой он "
        "подписывался, "
        "в виде числа.\nКажется, он начинается с 41...",
    }},
    {{
        "Harlan Prenwick.\nHis keycode is his daughter's birth month and day, then his wife's birth year.",
        "ハーラン・プレンウィック。\n彼のキーコードは、娘の誕生月と誕生日、そのあとに妻の生まれた年。",
        "哈兰·普伦威克。\n他的密码是女儿出生的月份和日子，后面接着妻子的出生年份。",
        "할런 프렌윅.\n그의 키코드는 딸이 태어난 월과 일, 그다음에 아내가 태어난 해.",
        "Харлан Пренвик.\nЕго код — месяц и день рождения дочери, а за ними год рождения жены.",
    }},
    {{
        "I don't want to go there.\nWhy would anyone go there?",
        "あそこには行きたくない。\nどうしてあんな所に行かなきゃいけないの？",
        "我不想去那里。\n为什么非要去那种地方？",
        "저기엔 가고 싶지 않아.\n왜 저런 곳에 가야 하지?",
        "Я не хочу туда идти.\nЗачем туда вообще идти?",
    }},
};

// --- items: the laptop's profile files (Filecode), by page ---

const LocalizedText Texts::ProfileTitles[4] = {
    {{"Name: Dr. Mira Vessaly", "名前：ミラ・ヴェサリー医師", "姓名：米拉·维萨莉医生",
      "이름: 미라 베살리 박사", "Имя: доктор Мира Вессали"}},
    {{"Name: Dr. Edrin Orlenby", "名前：エドリン・オーレンビー医師", "姓名：埃德林·奥伦比医生",
      "이름: 에드린 오렌비 박사", "Имя: доктор Эдрин Орленби"}},
    {{"Name: Harlan Prenwick", "名前：ハーラン・プレンウィック", "姓名：哈兰·普伦威克", "이름: 할런 프렌윅",
      "Имя: Харлан Пренвик"}},
    {{"Name: Sella Tolvane", "名前：セラ・トルヴェイン", "姓名：塞拉·托尔万", "이름: 셀라 톨베인",
      "Имя: Селла Толвейн"}},
};

// Puzzle data: ClueNotes builds codes from these dates, so they have to match in all five
// languages. Note 0 uses the birth year on page 3, 1984. Note 1 uses page 0: the hint in its
// Chinese, Korean and Russian forms takes 12 and 67, giving 1267, and the locker takes 1967. Note
// 2 uses page 1: D is the fourth letter, and 4 before 1958 gives 41958, which begins with 41 as
// the note says. Note 3 uses page 2: the daughter's 1123 and the wife's 1972 give 11231972.
const LocalizedText Texts::ProfileBodies[4] = {
    {{
        "Date of birth: 1967-12-12\nPosition: Head of Surgery, Hollowmere Hospital.\nKnown for her long "
        "night "
        "shifts; she kept the keys of the ground floor herself. Reported missing after the night of the fire "
        "in "
        "the east wing and never found.",
        "生年月日：1967-12-12\n役職：ホロウミア病院 外科部長\n長い夜勤で知られ、一階の鍵は自ら管理していた。"
        "東棟の火災の夜以降行方不明となり、発見されていない。",
        "出生日期：1967-12-12\n职务：霍洛米尔医院外科主任\n以长时间值夜班而闻名，一楼的钥匙一直由她亲自保管。"
        "东翼失火的那一夜之后失踪，至今下落不明。",
        "생년월일: 1967-12-12\n직책: 홀로미어 병원 외과 과장\n긴 야간 근무로 유명했고, 1층 열쇠는 직접 "
        "관리했다. 동관 화재가 난 밤 이후 실종되었으며 끝내 발견되지 않았다.",
        "Дата рождения: 1967-12-12\nДолжность: заведующая хирургией, больница Холлоумир.\nИзвестна долгими "
        "ночными сменами; ключи от первого этажа хранила сама. Пропала после ночи пожара в восточном крыле, "
        "так и "
        "не найдена.",
    }},
    {{
        "Date of birth: 1958-08-02\nPosition: Psychiatrist, head of the closed ward on the second floor.\nHe "
        "signed every report with a single letter, D, for doctor. Patients of his ward were moved upstairs "
        "at "
        "night, and some were never seen again. He left the hospital the year it closed.",
        "生年月日：1958-08-02\n役職：精神科医、二階閉鎖病棟の責任者\n報告書にはいつも D "
        "の一文字だけで署名した。"
        "医師の D だ。彼の病棟の患者は夜のうちに上の階へ移され、二度と姿を見せなかった者もいる。"
        "病院が閉鎖された年に去った。",
        "出生日期：1958-08-02\n职务：精神科医生，二楼封闭病房负责人\n他在每份报告上只签一个字母 D，代表医生。"
        "他病房里的病人会在夜里被转到楼上，有些人再也没有出现过。医院关闭的那一年，他离开了。",
        "생년월일: 1958-08-02\n직책: 정신과 의사, 2층 폐쇄 병동 책임자\n모든 보고서에 의사를 뜻하는 D 한 "
        "글자로만 "
        "서명했다. 그의 병동 환자들은 밤마다 위층으로 옮겨졌고, 몇몇은 다시는 보이지 않았다. 병원이 문을 "
        "닫던 해에 "
        "떠났다.",
        "Дата рождения: 1958-08-02\nДолжность: психиатр, заведующий закрытым отделением на втором "
        "этаже.\nКаждый "
        "отчёт подписывал одной буквой D — доктор. Пациентов его отделения по ночам переводили наверх, и "
        "некоторых "
        "больше никто не видел. Ушёл из больницы в год её закрытия.",
    }},
    {{
        "Date of birth: 1966-10-19\nPosition: Caretaker and night guard, Hollowmere Hospital.\nDaughter: "
        "Lina "
        "Prenwick, born 1998-11-23\nWife: Odile Prenwick, born 1972-01-14\nHe fitted the basement gate's "
        "lock "
        "himself and said he would never forget his family. Lina spent the last winter before the closing in "
        "the "
        "children's ward.",
        "生年月日：1966-10-19\n役職：ホロウミア病院 管理人兼夜間警備員\n娘：リナ・プレンウィック、1998-11-23 "
        "生まれ\n"
        "妻：オディール・プレンウィック、1972-01-14 "
        "生まれ\n地下のゲートの錠は自分で取り付け、家族のことは決して"
        "忘れないと言っていた。リナは閉鎖前の最後の冬を小児病棟で過ごした。",
        "出生日期：1966-10-19\n职务：霍洛米尔医院管理员兼夜间保安\n女儿：莉娜·普伦威克，生于 1998-11-23\n"
        "妻子：奥迪尔·普伦威克，生于 1972-01-14\n地下室大门的锁是他亲手装的，他说自己永远不会忘记家人。"
        "医院关闭前的最后一个冬天，莉娜是在儿科病房里度过的。",
        "생년월일: 1966-10-19\n직책: 홀로미어 병원 관리인 겸 야간 경비원\n딸: 리나 프렌윅, 1998-11-23 출생\n"
        "아내: 오딜 프렌윅, 1972-01-14 출생\n지하 게이트의 자물쇠를 직접 달았고, 가족을 절대 잊지 않겠다고 "
        "말하곤 했다. 리나는 병원이 문을 닫기 전 마지막 겨울을 소아 병동에서 보냈다.",
        "Дата рождения: 1966-10-19\nДолжность: завхоз и ночной сторож больницы Холлоумир.\nДочь: Лина "
        "Пренвик, "
        "родилась 1998-11-23\nЖена: Одиль Пренвик, родилась 1972-01-14\nЗамок на воротах подвала поставил "
        "сам и "
        "говорил, что никогда не забудет свою семью. Последнюю зиму перед закрытием Лина провела в детском "
        "отделении.",
    }},
    {{
        "Date of birth: 1984-06-30\nPosition: Night nurse of the children's ward.\nShe stayed with the "
        "children "
        "when the lights went out and sang to them until morning. Her locker in the staff room was never "
        "emptied.",
        "生年月日：1984-06-"
        "30\n役職：小児病棟の夜勤看護師\n明かりが消えると子どもたちのそばに残り、朝まで歌って"
        "聞かせた。職員室の彼女のロッカーは、一度も空にされていない。",
        "出生日期：1984-06-30\n职务：儿科病房夜班护士\n灯灭的时候，她留在孩子们身边，一直为他们唱歌到天亮。"
        "员工休息室里她的储物柜从来没有被清空过。",
        "생년월일: 1984-06-30\n직책: 소아 병동 야간 간호사\n불이 꺼지면 아이들 곁에 남아 아침까지 노래를 "
        "불러 "
        "주었다. 직원실에 있는 그녀의 사물함은 한 번도 비워진 적이 없다.",
        "Дата рождения: 1984-06-30\nДолжность: ночная медсестра детского отделения.\nКогда гас свет, она "
        "оставалась с детьми и пела им до утра. Её шкафчик в комнате персонала так никто и не освободил.",
    }},
};

// --- items: the laptop's diary entries (Diary), by page ---

const LocalizedText Texts::DiaryTitles[4] = {
    {{"Sleepless nights", "眠れない夜", "不眠之夜", "잠 못 드는 밤", "Бессонные ночи"}},
    {{"Hollowmere Hospital", "ホロウミア病院", "霍洛米尔医院", "홀로미어 병원", "Больница Холлоумир"}},
    {{"Ghost encounter", "幽霊との遭遇", "遭遇鬼魂", "유령과의 조우", "Встреча с призраком"}},
    {{"About second floor", "二階について", "关于二楼", "2층에 대하여", "О втором этаже"}},
};

// A body belongs to the title at the same index of DiaryTitles, so the two arrays have to be
// reordered together. The long forms are cut into adjacent literals in the middle of sentences. In
// English, Korean and Russian the space between two words has to stay inside one of the pieces, as
// in "on its " followed by "own."; Japanese and Chinese run on without one.
const LocalizedText Texts::DiaryBodies[4] = {
    {{
        "I set up the cameras and tried to sleep. At three in the morning the door of the bedroom moved on "
        "its "
        "own. On the screen there was a shape in the hall, standing still, looking at the camera. I have not "
        "slept since.",
        "カメラを設置して眠ろうとした。午前三時、寝室のドアがひとりでに動いた。画面には廊下に立つ影が映ってい"
        "た。"
        "動かずに、カメラを見つめていた。それ以来眠れていない。",
        "我装好了摄像头，想睡一会儿。凌晨三点，卧室的门自己动了。屏幕上，走廊里站着一个身影，一动不动，"
        "盯着摄像头。从那以后我再也没睡着过。",
        "카메라를 설치하고 잠을 청했다. 새벽 세 시, 침실 문이 저절로 움직였다. 화면 속 복도에 어떤 형체가 "
        "꼼짝도 하지 않고 서서 카메라를 보고 있었다. 그 뒤로 한숨도 자지 못했다.",
        "Я поставил камеры и попытался уснуть. В три часа ночи дверь спальни сдвинулась сама. На экране в "
        "коридоре "
        "стояла фигура — неподвижно, глядя в камеру. С тех пор я не сплю.",
    }},
    {{
        "Everything points to Hollowmere Hospital, closed for years on the edge of town. The thing in my "
        "home "
        "came from there; I am sure of it. If I want my nights back, I have to go inside and find out who it "
        "was.",
        "すべてが町はずれのホロウミア病院を指している。何年も前に閉鎖された病院だ。家にいるあれはそこから来た"
        "。"
        "間違いない。夜を取り戻したいなら、中に入って、それが誰だったのか突き止めるしかない。",
        "一切都指向镇子边上的霍洛米尔医院，那里已经关闭好多年了。我家里的那个东西就是从那里来的，我敢肯定。"
        "如果想找回安稳的夜晚，我就得进去，查清楚它到底是谁。",
        "모든 것이 마을 변두리의 홀로미어 병원을 가리키고 있다. 몇 년째 문을 닫은 곳이다. 우리 집에 있는 "
        "그것은 "
        "거기서 왔다. 틀림없다. 밤을 되찾고 싶다면 안으로 들어가 그것이 누구였는지 알아내야 한다.",
        "Всё указывает на больницу Холлоумир на окраине города, закрытую уже много лет. То, что живёт у меня "
        "дома, пришло оттуда, я уверен. Если я хочу вернуть себе ночи, придётся войти внутрь и узнать, кем "
        "оно было.",
    }},
    {{
        "I saw them in the corridors. A little girl asking for her toys, a man who would not stop "
        "whispering. "
        "They did not hurt me. They only wanted someone to listen. Some of them I answered.",
        "廊下で彼らを見た。おもちゃを探す小さな女の子、ささやき続ける男。彼らは私を傷つけなかった。"
        "ただ、誰かに聞いてほしかっただけだ。何人かには答えてあげた。",
        "我在走廊里看到了他们。一个在找玩具的小女孩，一个不停低语的男人。他们没有伤害我，"
        "只是想有人听他们说话。其中几个，我回应了。",
        "복도에서 그들을 보았다. 장난감을 찾는 어린 여자아이, 끝없이 속삭이는 남자. 그들은 나를 해치지 "
        "않았다. "
        "그저 누군가 들어 주기를 바랐을 뿐이다. 몇몇에게는 대답해 주었다.",
        "Я видел их в коридорах. Маленькую девочку, которая просила свои игрушки, мужчину, который всё "
        "шептал. "
        "Они не причинили мне вреда. Им просто нужно было, чтобы кто-то выслушал. Некоторым я ответил.",
    }},
    {{
        "The second floor was Dr. Orlenby's closed ward. The patients taken up there at night never came "
        "down. "
        "Whatever followed me home is waiting up there. I have every key now. Tonight I go up.",
        "二階はオーレンビー医師の閉鎖病棟だった。夜にそこへ連れて行かれた患者は、二度と降りてこなかった。"
        "私を家まで追ってきたものは、そこで待っている。鍵はすべて揃った。今夜、上に行く。",
        "二楼是奥伦比医生的封闭病房。夜里被带上去的病人，再也没有下来过。跟着我回家的那个东西就在上面等着。"
        "所有的钥匙我都拿到了。今晚，我要上去。",
        "2층은 오렌비 박사의 폐쇄 병동이었다. 밤에 그곳으로 끌려간 환자들은 다시는 내려오지 않았다. 나를 "
        "집까지 "
        "따라온 그것이 위에서 기다리고 있다. 이제 열쇠는 모두 모았다. 오늘 밤, 올라간다.",
        "Второй этаж был закрытым отделением доктора Орленби. Пациенты, которых уводили туда ночью, больше "
        "не "
        "спускались. То, что шло за мной до дома, ждёт наверху. Теперь у меня есть все ключи. Сегодня ночью "
        "я "
        "поднимусь.",
    }},
};

// --- items: the laptop's ghost files (FileGhost), by page ---

const LocalizedText Texts::GhostFileTitles[4] = {
    {{"Name: Ada Ombrin\nAge: 9\nLast seen: children's ward, ground floor",
      "名前：エイダ・オンブリン\n年齢：9歳\n最後に目撃された場所：一階 小児病棟", "", "", ""}},
    {{"Name: Tobias Pemble\nAge: 34\nLast seen: Eldermoss wing, first floor",
      "名前：トバイアス・ペンブル\n年齢：34歳\n最後に目撃された場所：一階 エルダーモス棟",
      "姓名：托拜厄斯·彭布尔\n年龄：34岁\n最后出现地点：一楼埃尔德莫斯翼楼",
      "이름: 토바이어스 펨블\n나이: 34세\n마지막 목격 장소: 1층 엘더모스 병동",
      "Имя: Тобиас Пембл\nВозраст: 34 года\nГде видели в последний раз: крыло Элдермосс, первый этаж"}},
    {{"Name: Marta Corvith\nAge: 41\nLast seen: Brennock stairwell",
      "名前：マルタ・コーヴィス\n年齢：41歳\n最後に目撃された場所：ブレノック階段",
      "姓名：玛尔塔·科维斯\n年龄：41岁\n最后出现地点：布伦诺克楼梯间",
      "이름: 마르타 코비스\n나이: 41세\n마지막 목격 장소: 브레녹 계단",
      "Имя: Марта Корвит\nВозраст: 41 год\nГде видели в последний раз: лестница Бреннок"}},
    {{"These are the names of the people who took their own lives inside the hospital",
      "これは、この病院の中で自ら命を絶った人々の名前である", "以下是在这家医院里结束了自己生命的人的名字",
      "이것은 이 병원 안에서 스스로 목숨을 끊은 사람들의 이름이다",
      "Это имена людей, которые покончили с собой в стенах больницы"}},
};

// Follows the order of GhostFileTitles. Bodies 0 to 2 have three parts, circumstances, discovery
// and cause of death, parted by a blank line that is written as two \n, in places split over two
// literals. The headings are ordinary text inside the string, so each language carries its own.
// Body 3 is a plain list of names without breaks and relies on wrapping. The single letter that
// signs the report in body 1 echoes the habit described in ProfileBodies[1]; keep the two in
// agreement.
const LocalizedText Texts::GhostFileBodies[4] = {
    {{
        "Circumstances: Ada was admitted with a high fever in her last winter. Her mother brought her "
        "stuffed "
        "toys so that she would not be afraid at night.\n\nDiscovery: On the third night the nurse found the "
        "bed "
        "empty and the toys scattered along the corridor. The search lasted eleven days.\n\nCause of Death: "
        "Unknown. She was never found, and the toys were never returned to her family.",
        "状況：エイダは最後の冬に高熱で入院した。夜に怖がらないよう、母親がぬいぐるみを持ってきた。\n\n発見："
        "三日目の夜、看護師が空のベッドと、廊下に散らばったぬいぐるみを見つけた。捜索は十一日間続いた。\n\n"
        "死因：不明。彼女は見つからず、ぬいぐるみが家族の元に返されることもなかった。",
        "经过：艾达在她最后一个冬天因高烧入院。为了让她夜里不害怕，母亲给她带来了毛绒玩具。\n\n发现：第三天夜"
        "里，"
        "护士发现病床空了，玩具散落在走廊上。搜寻持续了十一天。\n\n死因：不明。她一直没有被找到，玩具也始终没"
        "有"
        "还给她的家人。",
        "경위: 에이다는 마지막 겨울에 고열로 입원했다. 밤에 무서워하지 않도록 어머니가 봉제 인형을 "
        "가져다주었다."
        "\n\n발견: 사흘째 밤, 간호사는 빈 침대와 복도에 흩어진 인형들을 발견했다. 수색은 열하루 동안 "
        "이어졌다.\n\n"
        "사인: 불명. 그녀는 끝내 발견되지 않았고, 인형들도 가족에게 돌아가지 못했다.",
        "Обстоятельства: Аду положили в больницу с высокой температурой в её последнюю зиму. Мать принесла "
        "ей "
        "мягкие игрушки, чтобы ей не было страшно по ночам.\n\nОбнаружение: На третью ночь медсестра нашла "
        "пустую "
        "кровать и игрушки, разбросанные по коридору. Поиски длились одиннадцать дней.\n\nПричина смерти: "
        "неизвестна. Её так и не нашли, а игрушки так и не вернули семье.",
    }},
    {{
        "Circumstances: Tobias worked as an orderly in the Eldermoss wing. Patients remember him as kind and "
        "always tired; he asked to be moved to day shifts twice.\n\nDiscovery: His coat and keys were found "
        "in "
        "the wing's linen room after a night shift. The door had been locked from the inside.\n\nCause of "
        "Death: "
        "Recorded as a heart failure. The report was signed with a single letter.",
        "状況：トバイアスはエルダーモス棟の看護助手だった。患者たちは、優しくていつも疲れていた人として覚えて"
        "いる。"
        "日勤への異動を二度願い出ていた。\n\n発見：夜勤明け、棟のリネン室で彼のコートと鍵が見つかった。"
        "扉は内側から鍵がかけられていた。\n\n死因：心不全と記録されている。報告書の署名は一文字だけだった。",
        "经过：托拜厄斯是埃尔德莫斯翼楼的护工。病人们记得他待人和善，却总是一脸疲惫；他曾两次申请调去白班。\n"
        "\n"
        "发现：一次夜班之后，人们在翼楼的布草间里发现了他的外套和钥匙。门是从里面锁上的。\n\n死因：记录为心力"
        "衰竭。"
        "报告上的签名只有一个字母。",
        "경위: 토바이어스는 엘더모스 병동의 간병인이었다. 환자들은 그를 친절하지만 늘 지쳐 있던 사람으로 "
        "기억한다. "
        "그는 두 번이나 주간 근무로 옮겨 달라고 요청했다.\n\n발견: 야간 근무가 끝난 뒤 병동 리넨실에서 그의 "
        "외투와 "
        "열쇠가 발견되었다. 문은 안에서 잠겨 있었다.\n\n사인: 심부전으로 기록되었다. 보고서의 서명은 글자 "
        "하나뿐이었다.",
        "Обстоятельства: Тобиас работал санитаром в крыле Элдермосс. Пациенты помнят его добрым и вечно "
        "уставшим; он дважды просил перевести его в дневную смену.\n\nОбнаружение: После ночной смены его "
        "пальто "
        "и ключи нашли в бельевой крыла. Дверь была заперта изнутри.\n\nПричина смерти: записана как "
        "сердечная "
        "недостаточность. Отчёт подписан одной буквой.",
    }},
    {{
        "Circumstances: Marta came every evening to visit her son on the second floor. After the ward was "
        "closed "
        "to visitors she kept coming and waited on the Brennock stairs.\n\nDiscovery: A cleaner found her "
        "shoes "
        "on the landing between the first and second floors. Nobody saw her leave the building.\n\nCause of "
        "Death: A fall down the stairwell, according to the night report. Her son's records are missing.",
        "状況：マルタは毎晩、二階にいる息子に会いに来ていた。病棟が面会禁止になってからも通い続け、ブレノック"
        "階段で"
        "待っていた。\n\n発見：清掃員が一階と二階の間の踊り場で彼女の靴を見つけた。建物を出る彼女を見た者はい"
        "ない。"
        "\n\n死因：夜間報告によれば、階段からの転落。息子の記録は失われている。",
        "经过：玛尔塔每天傍晚都来二楼看望她的儿子。病房禁止探视以后，她仍然每天来，在布伦诺克楼梯上等着。\n\n"
        "发现：一名清洁工在一楼和二楼之间的平台上发现了她的鞋子。没有人看见她离开大楼。\n\n死因：据夜间报告，"
        "从楼梯间坠落。她儿子的病历不见了。",
        "경위: 마르타는 매일 저녁 2층에 있는 아들을 보러 왔다. 병동의 면회가 금지된 뒤에도 계속 찾아와 "
        "브레녹 "
        "계단에서 기다렸다.\n\n발견: 청소부가 1층과 2층 사이 층계참에서 그녀의 신발을 발견했다. 그녀가 "
        "건물을 "
        "나가는 것을 본 사람은 없다.\n\n사인: 야간 보고서에 따르면 계단에서의 추락. 아들의 기록은 사라졌다.",
        "Обстоятельства: Марта каждый вечер приходила к сыну на второй этаж. Когда посещения в отделении "
        "запретили, она продолжала приходить и ждала на лестнице Бреннок.\n\nОбнаружение: Уборщица нашла её "
        "туфли "
        "на площадке между первым и вторым этажами. Никто не видел, как она вышла из здания.\n\nПричина "
        "смерти: "
        "падение в лестничный пролёт, согласно ночному отчёту. Документы её сына пропали.",
    }},
    {{
        "Oren Bigti, Helga Marsh, Yuri Dane, Celia Fawn, Peter Lusk, Agnes Rowe, Milo Grent",
        "オーレン・ビグティ、ヘルガ・マーシュ、ユーリ・デイン、シーリア・フォーン、ピーター・ラスク、アグネス"
        "・ロウ、"
        "マイロ・グレント",
        "奥伦·比格提、赫尔加·马什、尤里·戴恩、西莉亚·福恩、彼得·拉斯克、艾格尼丝·罗、迈洛·格伦特",
        "오렌 빅티, 헬가 마시, 유리 데인, 실리아 폰, 피터 러스크, 아그네스 로, 마일로 그렌트",
        "Орен Бигти, Хельга Марш, Юрий Дейн, Селия Фон, Питер Ласк, Агнес Роу, Майло Грент",
    }},
};

// --- settings panels, main menu and settings values ---

const LocalizedText Texts::MenuContinue{{"CONTINUE", "続行", "继续", "계속하기", "Продолжить"}};
// The capitals are typed into the English form, as in the other English menu entries in capitals.
// write does not change case, so a text meant to appear in capitals has to be stored that way.
const LocalizedText Texts::MenuNewGame{{"NEW GAME", "新しいゲーム", "新游戏", "새 게임", "Новая игра"}};
const LocalizedText Texts::MenuCredits{{"CREDITS", "クレジット", "制作人员", "크레딧", "Титры"}};
// Chinese, Korean and Russian have the same word here and in SettingsExit. English differs in its
// capitals and Japanese in its ending, so exchanging the two constants would show in those two
// languages only.
const LocalizedText Texts::MenuExit{{"EXIT", "終了", "退出", "나가기", "Выйти"}};
const LocalizedText Texts::MenuPressAny{{
    "Tap anywhere to Start",
    "どこでもタップして開始",
    "按任意键开始",
    "아무 키나 눌러서 시작하세요",
    "Нажмите любую клавишу для начала",
}};
// The \n after the question puts the warning on a second line in all five forms. The text asks for
// a yes or no, and MenuYes and MenuNo hold wording for such answers.
const LocalizedText Texts::MenuResetProgress{{
    "Are you sure?\nyour progress will return to zero.",
    "本当によろしいですか？\n進行状況はゼロに戻ります。",
    "你确定吗？\n你的进度将归零。",
    "정말 하시겠어요?\n진행 상황이 처음으로 돌아갑니다.",
    "Вы уверены?\nВаш прогресс будет сброшен.",
}};
// The full stop is part of the answer in all five forms, and MenuNo is written alike. MenuOk has
// one too, except in Japanese.
const LocalizedText Texts::MenuYes{{"Yes.", "はい。", "是的。", "네.", "Да."}};
const LocalizedText Texts::MenuNo{{"No.", "いいえ。", "不。", "아니요.", "Нет."}};
// The line is broken by hand in four forms. The Korean one has no \n, so it depends on the label's
// wrapping to fit a narrow panel, and a label with wrapping off would draw it as a single line.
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
const LocalizedText Texts::SettingsMusicVolume{
    {"Music Volume", "音楽の音量", "音乐音量", "음악 볼륨", "Громкость музыки"}};
const LocalizedText Texts::SettingsSfxVolume{
    {"SFX Volume", "効果音の音量", "SFX 音量", "효과음 볼륨", "Громкость звуковых эффектов"}};
// Only the English form differs from SettingsSensitivity, by naming the mouse. The other four are
// the same strings in both constants, so they name no device, and a change of term has to be made
// twice.
const LocalizedText Texts::SettingsMouseSensitivity{
    {"Mouse Sensitivity", "感度", "灵敏度", "민감도", "Чувствительность"}};
const LocalizedText Texts::SettingsSensitivity{
    {"Sensitivity", "感度", "灵敏度", "민감도", "Чувствительность"}};
const LocalizedText Texts::SettingsGamma{{
    "Adjust the gamma by moving the slider until objects are barely visible",
    "物がかろうじて見えるくらいになるまで、スライダーを動かしてガンマを調整してください",
    "移动滑块调整伽马值，直到物体勉强可见",
    "물체가 겨우 보일 때까지 슬라이더를 움직여 감마를 조정하세요",
    "Настройте гамму ползунком так, чтобы предметы были едва различимы",
}};
// Chinese uses one word for this and for MenuContinue, while the other languages use two different
// ones. A change to the Chinese wording of either leaves the other behind.
const LocalizedText Texts::SettingsResume{{"Resume", "再開", "继续", "재개", "Возобновить"}};
const LocalizedText Texts::SettingsGoToMainMenu{
    {"Go to main menu", "メインメニューに戻る", "前往主菜单", "메인 메뉴로 이동", "Перейти в главное меню"}};
const LocalizedText Texts::SettingsExit{{"Exit", "終了する", "退出", "나가기", "Выйти"}};
const LocalizedText Texts::SettingsEnterDone{
    {"Enter if done", "完了したら入る", "完成后进入", "완료되면 들어오세요", "Войдите, если закончено"}};
// These are not translations of one word. Place n holds the English name of language n, so writing
// this text with the current language shows that language's name: index 3 gives "KOREAN". The
// order has to follow the language indexes, and a label showing it always gets the name for the
// index it was given.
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
const LocalizedText Texts::SettingsLeftHanded{
    {"Left-handed layout", "左利き用レイアウト", "左手布局", "왼손잡이 배치", "Раскладка для левшей"}};
const LocalizedText Texts::SettingsFrameRate{
    {"Frame rate limit", "フレームレート上限", "帧率上限", "프레임 속도 제한", "Ограничение частоты кадров"}};
const LocalizedText Texts::SettingsSafeArea{
    {"Safe area", "セーフエリア", "安全区域", "안전 영역", "Безопасная зона"}};
// A state, not a command. TurnOn tells the player to switch something on, with a verb in Japanese,
// Korean and Russian, while this form and SettingOff say how a setting stands, abbreviated in
// Russian. The two pairs are not interchangeable.
const LocalizedText Texts::SettingOn{{"ON", "オン", "开", "켜짐", "ВКЛ"}};
const LocalizedText Texts::SettingOff{{"OFF", "オフ", "关", "꺼짐", "ВЫКЛ"}};
const LocalizedText Texts::SubtitleSmall{{"SMALL", "小", "小", "작게", "МЕЛКИЕ"}};
// Shares its English and Chinese words with GraphicsMedium but cannot replace it. The Russian form
// is plural, to agree with the word for subtitles, where the graphics one is singular, and the
// Korean form is a different word. The same agreement holds for the small and large sizes in
// Russian.
const LocalizedText Texts::SubtitleMedium{{"MEDIUM", "中", "中", "보통", "СРЕДНИЕ"}};
const LocalizedText Texts::SubtitleLarge{{"LARGE", "大", "大", "크게", "КРУПНЫЕ"}};

// --- the window's notice of trouble with the saved game ---

const LocalizedText Texts::StoreSetAside{{
    "The saved game was damaged and has been set aside. Everything that could be read was kept.",
    "セーブデータが破損していたため、別の場所に移しました。読み取れた内容は引き継がれています。",
    "存档已损坏，已被移到一旁。能读取的内容都已保留。",
    "저장 데이터가 손상되어 따로 옮겨 두었습니다. 읽을 수 있는 내용은 모두 유지됩니다.",
    "Сохранение повреждено и отложено в сторону. Всё, что удалось прочитать, сохранено.",
}};
// Tells the player that progress will be lost on closing, so it suits the case where nothing can
// be written at all. When saving has failed but is still being attempted, StoreSaveFailing is the
// text that fits.
const LocalizedText Texts::StoreMemoryOnly{{
    "Progress cannot be saved on this device. It is kept only until the game closes.",
    "この端末には進行状況を保存できません。ゲームを終了するまでの間だけ保持されます。",
    "无法在此设备上保存进度。进度只会保留到游戏关闭为止。",
    "이 기기에 진행 상황을 저장할 수 없습니다. 게임을 종료할 때까지만 유지됩니다.",
    "Прогресс не удаётся сохранить на этом устройстве. Он хранится только до закрытия игры.",
}};
// Promises further attempts in all five forms, so it is true only while something does go on
// trying to save. It says nothing of losing progress, which StoreMemoryOnly does.
const LocalizedText Texts::StoreSaveFailing{{
    "Progress could not be saved. The game will keep trying.",
    "進行状況を保存できませんでした。引き続き保存を試みます。",
    "进度保存失败。游戏会继续尝试保存。",
    "진행 상황을 저장하지 못했습니다. 계속 다시 시도합니다.",
    "Не удалось сохранить прогресс. Игра продолжит попытки.",
}};
// The "again" refers to an earlier failure, so the text makes sense only to a player who has been
// told of one, for example by StoreSaveFailing.
const LocalizedText Texts::StoreSavedAgain{{
    "Progress is being saved again.",
    "進行状況の保存が再開されました。",
    "进度已恢复正常保存。",
    "진행 상황이 다시 저장되고 있습니다.",
    "Прогресс снова сохраняется.",
}};
// Names neither a cause nor a consequence, so it remains true for a problem that none of the four
// texts above describes.
const LocalizedText Texts::StoreTrouble{{
    "There is a problem with the saved game.",
    "セーブデータに問題があります。",
    "存档出现了问题。",
    "저장 데이터에 문제가 있습니다.",
    "Возникла проблема с сохранением.",
}};

// Replaces what the label showed and does not add to it, so repeated calls do not pile up text.
// With NightPrefix, language 3 and the suffix "5" the label reads "밤 5". An empty suffix leaves
// the bare form.
void Texts::write(engine::Label* label, const LocalizedText& text, int language, std::string_view suffix) {
    const std::string_view* form = text.form(language);
    // A null label or a language outside 0 to 4 changes nothing: the label keeps its earlier text
    // and the caller is not told. form is called before this test, which is fine because it reads
    // only the text and the index.
    if (!label || !form) return;
    label->text = *form;
    // Comes after the assignment, so the suffix must not be a view of this label's own text, which
    // has just been overwritten. No separator is put in between; a space has to be part of the
    // form or of the suffix.
    label->text += suffix;
}

}  // namespace game

#!/usr/bin/env python3
"""Writes the start-up scenes: the logo, the main menu and the loading screen, and the
night view of a house behind the menu (templates/MenuHouse.json).

The scenes repeat one pattern many times (fifteen level buttons, ten language buttons,
every text in ten languages), so they are written from here rather than by hand:
    scripts/make-menu-scenes.py [ASSETS]      (default: the repository's assets)
The output is the same on every run; CTest compares it with the committed files.
"""
import json
import sys
from pathlib import Path

# Language order of the texts below: the TextTranslator fields for indices 0..9.
FIELDS = ["defaultText", "russianText", "spanishText", "germanText", "italianText",
          "chineseText", "japaneseText", "arabicText", "koreanText", "frenchText"]

T = {
    "tagline": ["A stealth game", "Игра о скрытности", "Un juego de sigilo", "Ein Schleichspiel",
                "Un gioco stealth", "潜行游戏", "ステルスゲーム", "لعبة تسلل", "잠입 게임", "Un jeu d'infiltration"],
    "subtitle": ["Sneak in. Don't get caught.", "Прокрадись. Не попадись.", "Entra a escondidas. Que no te pillen.",
                 "Schleich dich rein. Lass dich nicht erwischen.", "Entra di nascosto. Non farti prendere.",
                 "悄悄潜入，别被抓住。", "忍び込め。見つかるな。", "تسلّل ولا تدعهم يمسكون بك.",
                 "몰래 들어가세요. 들키지 마세요.", "Faufile-toi. Ne te fais pas prendre."],
    "play": ["Play", "Играть", "Jugar", "Spielen", "Gioca", "开始游戏", "プレイ", "العب", "플레이", "Jouer"],
    "options": ["Options", "Настройки", "Opciones", "Optionen", "Opzioni", "选项", "オプション", "الخيارات", "옵션", "Options"],
    "help": ["How to play", "Как играть", "Cómo jugar", "Spielanleitung", "Come si gioca", "玩法说明", "遊び方",
             "طريقة اللعب", "게임 방법", "Comment jouer"],
    "rate": ["Rate the game", "Оценить игру", "Valorar el juego", "Spiel bewerten", "Valuta il gioco", "为游戏评分",
             "ゲームを評価", "قيّم اللعبة", "게임 평가하기", "Noter le jeu"],
    "more": ["More games", "Другие игры", "Más juegos", "Weitere Spiele", "Altri giochi", "更多游戏", "他のゲーム",
             "ألعاب أخرى", "다른 게임", "Autres jeux"],
    "quit": ["Quit", "Выйти", "Salir", "Beenden", "Esci", "退出", "終了", "خروج", "종료", "Quitter"],
    "back": ["Back", "Назад", "Volver", "Zurück", "Indietro", "返回", "戻る", "رجوع", "뒤로", "Retour"],
    "music": ["Music volume", "Громкость музыки", "Volumen de la música", "Musiklautstärke", "Volume musica",
              "音乐音量", "音楽の音量", "مستوى الموسيقى", "음악 볼륨", "Volume de la musique"],
    "mute": ["Mute music", "Без музыки", "Silenciar música", "Musik aus", "Musica muta", "音乐静音",
             "音楽をミュート", "كتم الموسيقى", "음악 끄기", "Couper la musique"],
    "language": ["Language", "Язык", "Idioma", "Sprache", "Lingua", "语言", "言語", "اللغة", "언어", "Langue"],
    "levels": ["Choose a level", "Выбери уровень", "Elige un nivel", "Wähle ein Level", "Scegli un livello",
               "选择关卡", "ステージを選ぶ", "اختر مستوى", "레벨 선택", "Choisis un niveau"],
    "locked": ["Win a level to open the next one.", "Пройди уровень, чтобы открыть следующий.",
               "Supera un nivel para abrir el siguiente.", "Schaffe ein Level, um das nächste zu öffnen.",
               "Completa un livello per aprire il successivo.", "通过一个关卡即可解锁下一关。",
               "ステージをクリアすると次のステージが開きます。", "أكمل مستوى لتفتح المستوى التالي.",
               "레벨을 완료하면 다음 레벨이 열립니다.", "Termine un niveau pour ouvrir le suivant."],
    "helpBody": [
        "Sneak through each house and reach the level's goal.\n\n"
        "A guard who sees you gives chase: get out of sight or hide in a bed.\n\n"
        "Throw things to stun guards, and set traps in their way.\n\n"
        "Keys open locked doors. The map shows guards on other floors.\n\n"
        "Move: WASD or the left stick. Look: the mouse or the right half of the screen.",
        "Прокрадись через дом и доберись до цели уровня.\n\n"
        "Охранник, который тебя увидел, бросится в погоню: скройся или спрячься в кровати.\n\n"
        "Бросай предметы, чтобы оглушить охранников, и ставь капканы на их пути.\n\n"
        "Ключи открывают запертые двери. Карта показывает охранников на других этажах.\n\n"
        "Движение: WASD или левый стик. Обзор: мышь или правая половина экрана.",
        "Recorre cada casa a escondidas y llega a la meta del nivel.\n\n"
        "Un guardia que te ve te persigue: sal de su vista o escóndete en una cama.\n\n"
        "Lanza objetos para aturdir a los guardias y pon trampas en su camino.\n\n"
        "Las llaves abren las puertas cerradas. El mapa muestra guardias en otras plantas.\n\n"
        "Moverse: WASD o el stick izquierdo. Mirar: el ratón o la mitad derecha de la pantalla.",
        "Schleich durch jedes Haus und erreiche das Ziel des Levels.\n\n"
        "Eine Wache, die dich sieht, jagt dich: verschwinde aus ihrem Blick oder versteck dich in einem Bett.\n\n"
        "Wirf Dinge, um Wachen zu betäuben, und stell ihnen Fallen in den Weg.\n\n"
        "Schlüssel öffnen verschlossene Türen. Die Karte zeigt Wachen auf anderen Stockwerken.\n\n"
        "Bewegen: WASD oder linker Stick. Umsehen: Maus oder rechte Bildschirmhälfte.",
        "Attraversa ogni casa di nascosto e raggiungi l'obiettivo del livello.\n\n"
        "Una guardia che ti vede ti insegue: sparisci dalla sua vista o nasconditi in un letto.\n\n"
        "Lancia oggetti per stordire le guardie e piazza trappole sul loro cammino.\n\n"
        "Le chiavi aprono le porte chiuse. La mappa mostra le guardie sugli altri piani.\n\n"
        "Muoviti: WASD o levetta sinistra. Guarda: mouse o metà destra dello schermo.",
        "悄悄穿过每座房子，到达关卡目标。\n\n"
        "守卫看到你就会追赶：躲开他的视线，或者躲进床里。\n\n"
        "投掷物品可以击晕守卫，还可以在他们的路上放置陷阱。\n\n"
        "钥匙能打开锁着的门。地图会显示其他楼层的守卫。\n\n"
        "移动：WASD 或左摇杆。视角：鼠标或屏幕右半边。",
        "見つからないように家を進み、ステージのゴールを目指そう。\n\n"
        "警備員に見つかると追いかけてくる。視界から逃げるか、ベッドに隠れよう。\n\n"
        "物を投げて警備員を気絶させ、通り道に罠を仕掛けよう。\n\n"
        "鍵で閉まったドアが開く。マップには他の階の警備員が表示される。\n\n"
        "移動：WASD か左スティック。視点：マウスか画面の右半分。",
        "تسلّل عبر كل منزل واصل إلى هدف المستوى.\n\n"
        "الحارس الذي يراك يطاردك: اختفِ عن نظره أو اختبئ في سرير.\n\n"
        "ارمِ الأشياء لتصعق الحراس، وضع الفخاخ في طريقهم.\n\n"
        "المفاتيح تفتح الأبواب المقفلة. تُظهر الخريطة الحراس في الطوابق الأخرى.\n\n"
        "الحركة: WASD أو العصا اليسرى. النظر: الفأرة أو النصف الأيمن من الشاشة.",
        "들키지 않게 집을 지나 레벨의 목표에 도달하세요.\n\n"
        "경비원에게 들키면 쫓아옵니다. 시야에서 벗어나거나 침대에 숨으세요.\n\n"
        "물건을 던져 경비원을 기절시키고, 지나는 길에 덫을 설치하세요.\n\n"
        "열쇠로 잠긴 문을 엽니다. 지도에 다른 층의 경비원이 표시됩니다.\n\n"
        "이동: WASD 또는 왼쪽 스틱. 시점: 마우스 또는 화면 오른쪽 절반.",
        "Traverse chaque maison en douce et atteins l'objectif du niveau.\n\n"
        "Un garde qui te voit te poursuit : sors de sa vue ou cache-toi dans un lit.\n\n"
        "Lance des objets pour assommer les gardes et pose des pièges sur leur chemin.\n\n"
        "Les clés ouvrent les portes verrouillées. La carte montre les gardes des autres étages.\n\n"
        "Se déplacer : WASD ou le stick gauche. Regarder : la souris ou la moitié droite de l'écran.",
    ],
    "loading": ["Loading…", "Загрузка…", "Cargando…", "Wird geladen…", "Caricamento…", "加载中…", "読み込み中…",
                "جارٍ التحميل", "불러오는 중…", "Chargement…"],
    "hint": ["Hint", "Совет", "Consejo", "Tipp", "Suggerimento", "提示", "ヒント", "تلميح", "팁", "Astuce"],
}

HINTS = [
    ["Guards see far ahead of them, but not behind: come at them from their back.",
     "Охранники видят далеко вперёд, но не за спиной: подбирайся к ним сзади.",
     "Los guardias ven lejos por delante, pero no a su espalda: acércate por detrás.",
     "Wachen sehen weit nach vorn, aber nicht hinter sich: komm von hinten.",
     "Le guardie vedono lontano davanti a sé, ma non alle spalle: avvicinati da dietro.",
     "守卫能看到前方很远，却看不到身后：从背后接近他们。",
     "警備員は前方を遠くまで見渡すが、背後は見えない。後ろから近づこう。",
     "يرى الحراس بعيدًا أمامهم لكن ليس خلفهم: اقترب منهم من الخلف.",
     "경비원은 앞은 멀리 보지만 뒤는 보지 못합니다. 뒤에서 다가가세요.",
     "Les gardes voient loin devant eux, mais pas derrière : approche-les par le dos."],
    ["A guard walks right past a bed with you in it. Hide and let the chase go by.",
     "Охранник пройдёт мимо кровати, в которой ты прячешься. Спрячься и пережди погоню.",
     "Un guardia pasa de largo junto a la cama en la que te escondes. Escóndete y deja pasar la persecución.",
     "Eine Wache läuft an dem Bett vorbei, in dem du liegst. Versteck dich und lass die Jagd vorüberziehen.",
     "Una guardia passa accanto al letto in cui ti nascondi. Nasconditi e lascia passare l'inseguimento.",
     "守卫会从你藏身的床边直接走过。躲起来，等追赶过去。",
     "ベッドに隠れていれば警備員は素通りする。隠れて追跡をやり過ごそう。",
     "يمرّ الحارس بجانب السرير الذي تختبئ فيه. اختبئ ودع المطاردة تمضي.",
     "침대에 숨어 있으면 경비원이 그냥 지나갑니다. 숨어서 추격을 피하세요.",
     "Un garde passe à côté du lit où tu te caches. Cache-toi et laisse passer la poursuite."],
    ["A thrown object stuns a guard for a moment, and it breaks windows too.",
     "Брошенный предмет ненадолго оглушает охранника и разбивает окна.",
     "Un objeto lanzado aturde a un guardia un momento, y también rompe ventanas.",
     "Ein geworfener Gegenstand betäubt eine Wache kurz und zerschlägt auch Fenster.",
     "Un oggetto lanciato stordisce una guardia per un attimo e rompe anche le finestre.",
     "投掷的物品能让守卫短暂晕眩，还能打碎窗户。",
     "投げた物は警備員を少しの間気絶させ、窓も割れる。",
     "الشيء المرمي يصعق الحارس لحظة، ويكسر النوافذ أيضًا.",
     "던진 물건은 경비원을 잠시 기절시키고, 창문도 깨뜨립니다.",
     "Un objet lancé assomme un garde un instant, et il casse aussi les fenêtres."],
    ["Set a trap where a guard patrols: it holds them while you slip past.",
     "Поставь капкан там, где ходит охранник: он задержит его, пока ты проскользнёшь.",
     "Pon una trampa donde patrulla un guardia: lo retendrá mientras pasas.",
     "Stell eine Falle auf, wo eine Wache patrouilliert: sie hält sie fest, während du vorbeischlüpfst.",
     "Piazza una trappola dove pattuglia una guardia: la trattiene mentre sgusci via.",
     "把陷阱放在守卫巡逻的路上：它会困住守卫，让你溜过去。",
     "警備員の巡回路に罠を仕掛けよう。足止めしている間にすり抜けられる。",
     "ضع فخًا حيث يتجول الحارس: سيوقفه بينما تتسلل.",
     "경비원이 순찰하는 곳에 덫을 설치하세요. 붙잡혀 있는 동안 빠져나갈 수 있습니다.",
     "Pose un piège là où un garde patrouille : il le retient pendant que tu te faufiles."],
    ["The map shows where you are, and marks guards on the floors above and below.",
     "Карта показывает, где ты, и отмечает охранников на этажах выше и ниже.",
     "El mapa muestra dónde estás y marca a los guardias de las plantas de arriba y de abajo.",
     "Die Karte zeigt, wo du bist, und markiert Wachen auf den Stockwerken darüber und darunter.",
     "La mappa mostra dove sei e segna le guardie ai piani di sopra e di sotto.",
     "地图显示你的位置，并标出楼上和楼下的守卫。",
     "マップには現在地が表示され、上下の階の警備員も示される。",
     "تُظهر الخريطة مكانك وتحدد الحراس في الطوابق العليا والسفلى.",
     "지도에 현재 위치가 표시되고, 위층과 아래층의 경비원도 표시됩니다.",
     "La carte montre où tu es et signale les gardes des étages au-dessus et en dessous."],
]

LANGUAGE_NAMES = ["English", "Русский", "Español", "Deutsch", "Italiano", "中文", "日本語", "العربية", "한국어",
                  "Français"]

# Colours of the menus: night blue panels, warm lamplight for what is chosen.
PANEL = [0.05, 0.07, 0.13, 0.9]
BUTTON = [0.16, 0.19, 0.27, 0.95]
LAMP = [0.98, 0.78, 0.36, 1]
LAMP_DARK = [0.55, 0.38, 0.12, 1]
TEXT = [0.95, 0.95, 0.97, 1]
DIM = [0.7, 0.74, 0.82, 1]
INK = [0.1, 0.07, 0.03, 1]


def rect(size, offset=(0, 0), amin=(0.5, 0.5), amax=None, pivot=(0.5, 0.5)):
    return {"type": "RectLayout", "fields": {"anchorMin": list(amin), "anchorMax": list(amax or amin),
                                              "pivot": list(pivot), "size": list(size), "offset": list(offset)}}


def ui(name, *components, children=None, active=True):
    o = {"name": name, "layer": "UI"}
    if not active:
        o["active"] = False
    o["components"] = [c for c in components if c]
    if children:
        o["children"] = children
    return o


def image(color, raycast=True):
    f = {"color": color}
    if not raycast:
        f["raycastTarget"] = False
    return {"type": "Image", "fields": f}


def label(text, size, align="Center", color=TEXT, mirror=True):
    fields = {"text": text, "fontSize": size, "alignment": align, "color": color}
    if not mirror:
        fields["mirrorRightToLeft"] = False  # kept by what stands on its left, in every language
    return {"type": "Label", "fields": fields}


def translated(key_or_list):
    texts = T[key_or_list] if isinstance(key_or_list, str) else key_or_list
    assert len(texts) == 10
    return {"type": "TextTranslator", "fields": dict(zip(FIELDS, texts))}


def text(name, key, size, layout, align="Center", color=TEXT, mirror=True):
    texts = T[key] if isinstance(key, str) else key
    return ui(name, layout, label(texts[0], size, align, color, mirror), translated(texts))


def button(name, op, layout, caption=None, size=28, arg=None, shortcut=None, children=None):
    binding = {"target": "Menu", "component": "GeneralMenu", "operation": op}
    if arg is not None:
        binding["argument"] = arg
    fields = {"onClick": [binding]}
    if shortcut:
        fields["shortcut"] = shortcut
    comps = [layout, image(BUTTON)]
    if caption:
        comps += [label(T[caption][0], size), translated(caption)]
    comps.append({"type": "Button", "fields": fields})
    return ui(name, *comps, children=children)


def window(name, title_key, children, size=(980, 600)):
    return ui(name, rect(size, (0, -10)), image(PANEL), children=[
        text("Title", title_key, 40, rect((size[0] - 80, 60), (0, 44), (0.5, 0), pivot=(0.5, 0.5)), color=LAMP),
        *children,
    ], active=False)


def back_button(op):
    return button("BackButton", op, rect((240, 60), (0, -50), (0.5, 1)), "back", shortcut="Escape")


def main_window():
    names = [("PlayButton", "OpenStartGameWindow", "play"), ("OptionsButton", "OpenOptionsWindow", "options"),
             ("HelpButton", "OpenHelpWindow", "help"), ("RateButton", "VoteApp", "rate"),
             ("QuitButton", "QuitGame", "quit"), ("MoreGamesButton", "OtherApps", "more")]
    # More games comes last: the menu hides it when the settings name no address,
    # and the column then has no gap.
    buttons = [button(n, op, rect((380, 58), (90, 230 + i * 68), (0, 0), pivot=(0, 0)), key, 28)
               for i, (n, op, key) in enumerate(names)]
    buttons[0]["components"][1] = image([0.72, 0.5, 0.16, 0.97])  # the way into the game stands out
    return ui("MainWindow", rect((0, 0), amin=(0, 0), amax=(1, 1)), children=[
        ui("Title", rect((700, 120), (84, 60), (0, 0), pivot=(0, 0)), label("TIPTOE", 104, "Left", LAMP)),
        text("Subtitle", "subtitle", 28, rect((700, 40), (90, 172), (0, 0), pivot=(0, 0)), "Left", DIM, mirror=False),  # under the title
        *buttons,
    ])


def options_window():
    lang_buttons = []
    for i, name in enumerate(LANGUAGE_NAMES):
        col, row = i % 5, i // 5
        layout = rect((168, 58), (-360 + col * 180, 346 + row * 70), (0.5, 0))
        marker = ui("Selected", rect((0, 0), amin=(0, 0), amax=(1, 1)), image(LAMP, raycast=False),
                    label(name, 26, "Center", INK))
        b = ui(f"Language{i}", layout, image(BUTTON), label(name, 26),
               {"type": "Button", "fields": {"onClick": [
                   {"target": "Menu", "component": "GeneralMenu", "operation": "SetLanguage", "argument": i}]}},
               children=[marker])
        lang_buttons.append(b)
    return window("OptionsWindow", "options", [
        text("MusicLabel", "music", 28, rect((330, 50), (110, 130), (0, 0), pivot=(0, 0)), "Left"),
        ui("MusicSlider", rect((330, 36), (450, 137), (0, 0), pivot=(0, 0)),
           {"type": "Slider", "fields": {"minValue": 0, "maxValue": 1, "value": 1}}),
        ui("MuteToggle", rect((40, 40), (110, 200), (0, 0), pivot=(0, 0)), {"type": "Toggle"}),
        text("MuteLabel", "mute", 26, rect((400, 40), (165, 200), (0, 0), pivot=(0, 0)), "Left", mirror=False),  # by its toggle
        text("LanguageLabel", "language", 28, rect((400, 50), (110, 262), (0, 0), pivot=(0, 0)), "Left"),
        ui("Languages", rect((0, 0), amin=(0, 0), amax=(1, 1)), children=lang_buttons),
        back_button("CloseOptionsWindow"),
    ])


def help_window():
    return window("HelpWindow", "help", [
        text("Body", "helpBody", 25, rect((900, 400), (0, 100), (0.5, 0), pivot=(0.5, 0)), "Top"),
        back_button("CloseHelpWindow"),
    ])


def padlock(name):
    # A padlock of three boxes: the shackle's two sides and its bar, over the body.
    return ui(name, rect((40, 48), (0, 4)), children=[
        ui("ShackleLeft", rect((7, 22), (-11, -12)), image(DIM, raycast=False)),
        ui("ShackleRight", rect((7, 22), (11, -12)), image(DIM, raycast=False)),
        ui("ShackleTop", rect((29, 7), (0, -22)), image(DIM, raycast=False)),
        ui("Body", rect((40, 28), (0, 8)), image(DIM, raycast=False)),
    ])


def level_window():
    slots, buttons = [], []
    for i in range(15):
        col, row = i % 5, i // 5
        layout = rect((140, 110), (-320 + col * 160, 170 + row * 128), (0.5, 0))
        # What a locked level shows: a dim slot with a padlock and its number. The
        # button lies over it, clear, and its unlocked marker covers the slot.
        slots.append(ui(f"Slot{i + 1}", layout, image([0.1, 0.12, 0.18, 0.95], raycast=False), children=[
            padlock("Padlock"),
            ui("Number", rect((60, 30), (0, -18), (0.5, 1)), label(str(i + 1), 24, "Center", DIM)),
        ]))
        marker = ui("Unlocked", rect((0, 0), amin=(0, 0), amax=(1, 1)), image(LAMP, raycast=False), children=[
            ui("Number", rect((120, 90)), label(str(i + 1), 52, "Center", INK)),
        ])
        buttons.append(ui(f"Level{i + 1}", layout, image([1, 1, 1, 0]),
                          {"type": "Button", "fields": {"onClick": [
                              {"target": "Menu", "component": "GeneralMenu", "operation": "LoadLevel",
                               "argument": i + 1}]}},
                          children=[marker]))
    return window("LevelSelectWindow", "levels", [
        ui("Slots", rect((0, 0), amin=(0, 0), amax=(1, 1)), children=slots),
        ui("Buttons", rect((0, 0), amin=(0, 0), amax=(1, 1)), children=buttons),
        # Halfway between the last row of levels and the back button, so it reads as a
        # line of its own and not as a caption of either.
        text("Note", "locked", 22, rect((900, 34), (0, -138), (0.5, 1)), "Center", DIM),
        ui("BackButton", rect((240, 60), (0, -50), (0.5, 1)), image(BUTTON), label(T["back"][0], 28),
           translated("back"),
           {"type": "Button", "fields": {"shortcut": "Escape", "onClick": [
               {"target": "Menu", "component": "GeneralMenu", "operation": "OpenGeneralMenu"}]}}),
    ], size=(980, 680))


def camera(name, position, rotation, background):
    return {"name": name, "tag": "MainCamera", "position": position, "rotation": rotation, "components": [
        {"type": "Camera", "fields": {"fieldOfView": 55, "farClip": 300, "backgroundColor": background}}]}


def night(ambient=(0.24, 0.27, 0.4, 1)):
    return [
        {"name": "Moonlight", "rotation": [35, 150, 0], "components": [
            {"type": "DirectionalLight", "fields": {"color": [0.62, 0.7, 0.95, 1], "intensity": 0.55}}]},
        {"name": "Night", "components": [
            {"type": "RenderSettings", "fields": {"ambientColor": list(ambient), "fogMode": "Exponential",
                                                  "fogColor": [0.03, 0.04, 0.09, 1], "fogDensity": 0.018}}]},
    ]


NIGHT_SKY = [0.03, 0.04, 0.09, 1]


def ad_manager():
    # The first scene carries the ad manager, which stays for the whole run.
    return {"name": "ADManager", "components": [{"type": "ADManage"}]}


def main_menu():
    levels = [{"object": f"Canvas/LevelSelectWindow/Buttons/Level{i + 1}"} for i in range(15)]
    languages = [{"object": f"Canvas/OptionsWindow/Languages/Language{i}"} for i in range(10)]
    return {"//": "The main menu. Written by scripts/make-menu-scenes.py; edit that and run it again.",
            "objects": [
                camera("MenuCamera", [0, 1.6, 0], [-4, 0, 0], NIGHT_SKY),
                *night(),
                {"name": "HouseAnchor", "position": [5, 0, 19], "rotation": [0, -22, 0]},
                {"name": "Menu", "components": [
                    {"type": "AudioSource", "fields": {"clip": "sounds/music_menu.ogg", "loop": True,
                                                       "playOnAwake": True}},
                    {"type": "GeneralMenu", "fields": {
                        "menuTemplate": "templates/MenuHouse.json", "menuTemplateAnchor": "HouseAnchor",
                        "musicSlider": "Canvas/OptionsWindow/MusicSlider",
                        "muteToggle": "Canvas/OptionsWindow/MuteToggle",
                        "helpWindow": "Canvas/HelpWindow", "levelSelectWindow": "Canvas/LevelSelectWindow",
                        "optionsWindow": "Canvas/OptionsWindow", "mainWindow": "Canvas/MainWindow",
                        "levelButtons": [l["object"] for l in levels],
                        "languageButtons": [l["object"] for l in languages],
                        "otherAppsButton": "Canvas/MainWindow/MoreGamesButton"}}]},
                ui("Canvas", rect((0, 0), amin=(0, 0), amax=(1, 1)), {"type": "FocusNavigation"}, children=[
                    main_window(), options_window(), help_window(), level_window()]),
            ]}


def loading():
    hints = [ui(f"Hint{i + 1}", rect((0, 0), amin=(0, 0), amax=(1, 1)), children=[
        ui("Text", rect((-60, -70), (0, 24), amin=(0, 0), amax=(1, 1)), label(h[0], 26, "Center"), translated(h)),
    ], active=i == 0) for i, h in enumerate(HINTS)]
    return {"//": "The loading screen before every level. Written by scripts/make-menu-scenes.py.",
            "objects": [
                camera("LoadingCamera", [-3, 1.4, 2], [-2, 18, 0], NIGHT_SKY),
                *night(),
                {"name": "House", "template": "templates/MenuHouse.json", "position": [1, 0, 19],
                 "rotation": [0, 15, 0]},
                {"name": "Loading", "components": [
                    {"type": "AudioSource", "fields": {"clip": "sounds/music_loading.ogg", "loop": True,
                                                       "playOnAwake": True}},
                    {"type": "LevelLoading", "fields": {
                        "progressBar": "Canvas/Progress/Fill",
                        "hints": [f"Canvas/HintPanel/Hints/Hint{i + 1}" for i in range(len(HINTS))]}}]},
                ui("Canvas", rect((0, 0), amin=(0, 0), amax=(1, 1)), children=[
                    ui("Title", rect((700, 100), (80, 60), (0, 0), pivot=(0, 0)), label("TIPTOE", 72, "Left", LAMP)),
                    text("LoadingText", "loading", 32, rect((600, 50), (0, -150), (0.5, 1)), "Center", TEXT),
                    ui("Progress", rect((760, 26), (0, -110), (0.5, 1)), image([0.1, 0.12, 0.18, 0.95]), children=[
                        ui("Fill", rect((-8, -8), amin=(0, 0), amax=(1, 1)),
                           {"type": "FillImage", "fields": {"color": LAMP, "fillAmount": 0}})]),
                    ui("HintPanel", rect((900, 170), (0, 40)), image(PANEL), children=[
                        text("Header", "hint", 26, rect((300, 36), (0, 28), (0.5, 0)), "Center", LAMP),
                        ui("Hints", rect((0, 0), amin=(0, 0), amax=(1, 1)), children=hints),
                    ]),
                ]),
            ]}


def logo():
    return {"//": "The first scene the game opens. Written by scripts/make-menu-scenes.py.",
            "objects": [
                ad_manager(),
                camera("LogoCamera", [0, 1.5, 0], [-9, 0, 0], NIGHT_SKY),
                *night(),
                {"name": "House", "template": "templates/MenuHouse.json", "position": [0, 0, 22], "rotation": [0, 8, 0]},
                {"name": "LogoScreen", "components": [{"type": "Logo"}]},
                ui("Canvas", rect((0, 0), amin=(0, 0), amax=(1, 1)), children=[
                    ui("Title", rect((900, 170), (0, -220)), label("TIPTOE", 160, "Center", LAMP)),
                    text("Tagline", "tagline", 36, rect((900, 50), (0, -115)), "Center", DIM),
                ]),
            ]}


def mesh(name, shape, size, position, color, rotation=None, lit=True):
    o = {"name": name, "position": position}
    if rotation:
        o["rotation"] = rotation
    f = {"shape": shape, "size": size, "color": color}
    if not lit:
        f["lit"] = False
    o["components"] = [{"type": "MeshRenderer", "fields": f}]
    return o


def house():
    wall = [0.46, 0.47, 0.56, 1]
    roof = [0.34, 0.2, 0.19, 1]
    glow = [1.0, 0.8, 0.42, 1]
    dark = [0.1, 0.12, 0.18, 1]
    parts = [
        mesh("Ground", "Plane", [120, 0, 120], [0, 0, 0], [0.12, 0.2, 0.13, 1]),
        mesh("Path", "Plane", [1.6, 0, 9], [0, 0.01, -7.5], [0.32, 0.3, 0.27, 1]),
        mesh("Walls", "Box", [9, 5.6, 7], [0, 2.8, 0], wall),
        mesh("RoofFront", "Box", [9.6, 0.3, 4.9], [0, 6.9, -1.75], roof, [-35, 0, 0]),
        mesh("RoofBack", "Box", [9.6, 0.3, 4.9], [0, 6.9, 1.75], roof, [35, 0, 0]),
        mesh("Gable", "Box", [8.9, 1.5, 3.8], [0, 6.2, 0], wall),
        mesh("Chimney", "Box", [0.8, 2.2, 0.8], [2.8, 7.6, 1.2], [0.3, 0.2, 0.18, 1]),
        mesh("Door", "Box", [1.2, 2.2, 0.1], [0, 1.1, -3.52], [0.28, 0.16, 0.09, 1]),
        mesh("DoorLamp", "Sphere", [0.22, 0.22, 0.22], [0.95, 2.5, -3.62], glow, lit=False),
    ]
    # Two lamps still on, the rest of the windows dark: someone is awake in there.
    windows = [(-2.8, 1.5, True), (2.8, 1.5, False), (-2.8, 4.2, False), (0, 4.2, True), (2.8, 4.2, False)]
    for i, (x, y, lit_window) in enumerate(windows):
        parts.append(mesh(f"Window{i + 1}", "Box", [1.3, 1.4, 0.1], [x, y, -3.52], glow if lit_window else dark,
                          lit=not lit_window))
        parts.append(mesh(f"Sill{i + 1}", "Box", [1.5, 0.1, 0.25], [x, y - 0.75, -3.6], [0.5, 0.5, 0.55, 1]))
    for i, (x, z, h) in enumerate([(-8, -4, 4.5), (-11, 3, 5.5), (8.5, -2, 4), (12, 5, 6), (-16, -10, 5)]):
        parts.append(mesh(f"Trunk{i + 1}", "Cylinder", [0.4, h * 0.5, 0.4], [x, h * 0.25, z], [0.22, 0.15, 0.1, 1]))
        parts.append(mesh(f"Crown{i + 1}", "Sphere", [h * 0.55, h * 0.6, h * 0.55], [x, h * 0.68, z],
                          [0.07, 0.16, 0.1, 1]))
    for i in range(11):
        x = -7.5 + i * 1.5
        parts.append(mesh(f"Post{i + 1}", "Box", [0.12, 1.0, 0.12], [x, 0.5, -10], [0.42, 0.36, 0.3, 1]))
    parts.append(mesh("RailTop", "Box", [15.2, 0.08, 0.06], [0, 0.85, -10], [0.42, 0.36, 0.3, 1]))
    parts.append(mesh("RailLow", "Box", [15.2, 0.08, 0.06], [0, 0.45, -10], [0.42, 0.36, 0.3, 1]))
    parts.append(mesh("Moon", "Sphere", [2.4, 2.4, 2.4], [9, 17, 26], [0.95, 0.93, 0.8, 1], lit=False))
    stars = [(-24, 14, 30), (-8, 19, 34), (4, 16, 32), (14, 21, 36), (22, 15, 30), (-18, 22, 38), (10, 12, 28),
             (-2, 24, 40), (28, 20, 34), (-30, 18, 32)]
    for i, p in enumerate(stars):
        parts.append(mesh(f"Star{i + 1}", "Sphere", [0.18, 0.18, 0.18], list(p), [0.9, 0.92, 1.0, 1], lit=False))
    return {"//": "A house at night behind the menus. Written by scripts/make-menu-scenes.py.",
            "name": "MenuHouse", "children": parts}


def main():
    assets = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent / "assets"
    files = {"scenes/Logo.json": logo(), "scenes/MainMenu.json": main_menu(), "scenes/Loading.json": loading(),
             "templates/MenuHouse.json": house()}
    for name, content in files.items():
        (assets / name).write_text(json.dumps(content, ensure_ascii=False, indent=1) + "\n", encoding="utf-8")


if __name__ == "__main__":
    main()

# -*- coding: utf-8 -*-
"""The string table: key -> text per locale (en, es, ko, ja, zh-tw, zh-cn).

A backslash followed by "n" (written '\\n' here) is a line break in the game. Placeholders
("%s", "%d", "%sa", "%sb") must be the same in every locale.
"""

LOCALES = ['en', 'es', 'ko', 'ja', 'zh-tw', 'zh-cn']

STRINGS = {}


def t(key, en, es, ko, ja, tw, cn):
    assert key not in STRINGS, key
    STRINGS[key] = dict(zip(LOCALES, [en, es, ko, ja, tw, cn]))


# --- Warnings and notifications ------------------------------------------------------------
t('network_warning',
  'Could not connect to the network.\\nPlease check your connection and try again.',
  'No se pudo conectar a la red.\\nComprueba tu conexión e inténtalo de nuevo.',
  '네트워크에 연결할 수 없습니다.\\n연결 상태를 확인한 뒤 다시 시도해 주세요.',
  'ネットワークに接続できませんでした。\\n通信環境を確認して、もう一度お試しください。',
  '無法連線到網路。\\n請確認連線狀態後再試一次。',
  '无法连接到网络。\\n请检查网络连接后再试一次。')
t('device_time_warning',
  'The clock of your device seems to be wrong.\\nPlease set the correct date and time.',
  'El reloj de tu dispositivo parece incorrecto.\\nAjusta la fecha y la hora correctas.',
  '기기의 시계가 올바르지 않은 것 같습니다.\\n정확한 날짜와 시간을 설정해 주세요.',
  '端末の時刻が正しくないようです。\\n正しい日付と時刻を設定してください。',
  '裝置的時間似乎不正確。\\n請設定正確的日期與時間。',
  '设备的时间似乎不正确。\\n请设置正确的日期和时间。')
t('save_failing_warning',
  'Your progress could not be saved.\nFree some storage space; the game keeps trying.',
  'No se pudo guardar tu progreso.\nLibera espacio de almacenamiento; el juego lo sigue intentando.',
  '진행 상황을 저장하지 못했습니다.\n저장 공간을 확보해 주세요. 게임이 계속 다시 시도합니다.',
  '進行状況を保存できませんでした。\n空き容量を確保してください。保存は自動で再試行されます。',
  '無法儲存遊戲進度。\n請釋放儲存空間，遊戲會持續重試。',
  '无法保存游戏进度。\n请释放存储空间，游戏会继续重试。')
t('save_restored_notice',
  'Your save was damaged and has been restored\nfrom a recent backup.',
  'Tu partida estaba dañada y se ha restaurado desde una copia de seguridad reciente.',
  '저장 데이터가 손상되어\n최근 백업에서 복원했습니다.',
  'セーブデータが破損していたため、\n最近のバックアップから復元しました。',
  '存檔已損壞，\n已從最近的備份還原。',
  '存档已损坏，\n已从最近的备份恢复。')
t('save_lost_notice',
  'Your save could not be read,\\nso the game starts over.\\nThe old save is kept as\\n%s',
  'No se pudo leer tu partida,\\nasí que el juego empieza de nuevo.\\nLa partida anterior se conserva como\\n%s',
  '저장 데이터를 읽을 수 없어\\n게임을 처음부터 시작합니다.\\n이전 저장 데이터의 보관 위치:\\n%s',
  'セーブデータを読み込めなかったため、\\n最初から始めます。\\n以前のセーブデータの保管先：\\n%s',
  '無法讀取存檔，遊戲將重新開始。\\n舊存檔保留為：\\n%s',
  '无法读取存档，游戏将重新开始。\\n旧存档保留为：\\n%s')
t('save_backups_blocked_notice',
  '"%sa" is not a folder,\\nso backups are kept in "%sb".',
  '"%sa" no es una carpeta;\\nlas copias de seguridad\\nse guardan en "%sb".',
  '"%sa"은(는) 폴더가 아니어서\\n백업을 "%sb"에 보관합니다.',
  '「%sa」はフォルダではないため、\\nバックアップは\\n「%sb」に保存します。',
  '「%sa」不是資料夾，\\n備份改存於「%sb」。',
  '“%sa”不是文件夹，\\n备份改存到“%sb”。')
t('final_save_question',
  'Your progress could not be saved.\\nIf you quit now, the play since\\nthe last save is lost.',
  'No se pudo guardar tu progreso.\\nSi sales ahora, perderás lo jugado\\ndesde el último guardado.',
  '진행 상황을 저장하지 못했습니다.\\n지금 종료하면 마지막 저장 이후의\\n플레이가 사라집니다.',
  '進行状況を保存できませんでした。\\n今終了すると、最後の保存以降の\\nプレイが失われます。',
  '無法儲存遊戲進度。\\n現在離開的話，\\n上次儲存後的進度將會遺失。',
  '无法保存游戏进度。\\n现在退出的话，\\n上次保存后的进度将会丢失。')
t('final_save_retry',
  'Retry', 'Reintentar', '다시 시도', '再試行', '重試', '重试')
t('final_save_quit',
  'Quit without saving', 'Salir sin guardar', '저장하지 않고 종료', '保存せずに終了', '不儲存並離開',
  '不保存并退出')
t('development_success_notice',
  'Development complete! Come and see your upgraded gear.',
  '¡Desarrollo completado! Ven a ver tu equipo mejorado.',
  '개발이 완료되었습니다! 강화된 장비를 확인하세요.',
  '開発が完了しました！強化された装備を見に来てください。',
  '開發完成了！快來看看強化後的裝備。',
  '开发完成了！快来看看强化后的装备。')
t('push1',
  '%s coins are waiting for you! Come back and collect them.',
  '¡Te esperan %s monedas! Vuelve a recogerlas.',
  '%s 코인이 기다리고 있어요! 돌아와서 받아 가세요.',
  '%s コインがあなたを待っています！受け取りに戻ってきてください。',
  '%s 金幣正在等著你！快回來領取吧。',
  '%s 金币正在等着你！快回来领取吧。')
t('push2',
  'Your mercenaries miss you. Come back and fight!',
  'Tus mercenarios te echan de menos. ¡Vuelve a luchar!',
  '용병들이 당신을 기다리고 있어요. 돌아와서 함께 싸워요!',
  '傭兵たちがあなたを待っています。戻って一緒に戦いましょう！',
  '傭兵們在想念你。快回來一起戰鬥吧！',
  '佣兵们在想念你。快回来一起战斗吧！')
t('push3',
  'The monsters are growing stronger... The world needs its hero!',
  'Los monstruos se hacen más fuertes... ¡El mundo necesita a su héroe!',
  '몬스터들이 점점 강해지고 있어요... 세상에는 영웅이 필요해요!',
  'モンスターがどんどん強くなっています…世界には勇者が必要です！',
  '怪物越來越強了……世界需要它的英雄！',
  '怪物越来越强了……世界需要它的英雄！')

# --- Achievements --------------------------------------------------------------------------
t('trophies_detail',
  'Reach the goals to earn diamonds.',
  'Cumple objetivos y gana diamantes.',
  '목표를 달성하고 다이아몬드를 받으세요.',
  '目標を達成してダイヤを手に入れよう。',
  '達成目標即可獲得鑽石。',
  '达成目标即可获得钻石。')
t('complete', 'Complete', 'Completado', '달성률', '達成率', '達成率', '达成率')
t('receive', 'Receive', 'Recibir', '받기', '受け取る', '領取', '领取')
t('achievievement', 'Achieved', 'Logrado', '달성 완료', '達成済み', '已達成', '已达成')

TROPHIES = [
    ('Monster Hunter', 'Cazador de monstruos', '몬스터 사냥꾼', 'モンスターハンター', '怪物獵人', '怪物猎人'),
    ('Boss Slayer', 'Matajefes', '보스 슬레이어', 'ボススレイヤー', '首領殺手', '首领杀手'),
    ('Treasure Hoarder', 'Acaparador de tesoros', '보물 수집가', 'お宝コレクター', '寶藏收藏家', '宝藏收藏家'),
    ('Explorer', 'Explorador', '탐험가', '探検家', '探險家', '探险家'),
    ('Commander', 'Comandante', '사령관', '司令官', '指揮官', '指挥官'),
    ('Skill Seeker', 'Buscador de habilidades', '스킬 탐구자', 'スキル探求者', '技能探求者', '技能探求者'),
    ('Team Builder', 'Formador de equipos', '팀 빌더', 'チームビルダー', '團隊建設者', '团队建设者'),
    ('Mighty Hero', 'Héroe poderoso', '강력한 영웅', '最強の勇者', '強大的英雄', '强大的英雄'),
    ('Skill Master', 'Maestro de habilidades', '스킬 마스터', 'スキルマスター', '技能大師', '技能大师'),
    ('Trainer', 'Entrenador', '트레이너', 'トレーナー', '訓練師', '训练师'),
    ('Critical Eye', 'Ojo crítico', '크리티컬 아이', 'クリティカルアイ', '暴擊之眼', '暴击之眼'),
    ('Skill User', 'Usuario de habilidades', '스킬 사용자', 'スキル使い', '技能使用者', '技能使用者'),
    ('Tap Master', 'Maestro del toque', '탭 마스터', 'タップマスター', '點擊大師', '点击大师'),
    ('Goddess Fan', 'Fan de la diosa', '여신의 팬', '女神のファン', '女神的粉絲', '女神的粉丝'),
    ('Crystal Collector', 'Coleccionista de cristales', '크리스탈 수집가', 'クリスタルコレクター', '水晶收藏家', '水晶收藏家'),
    ('Reborn', 'Renacido', '환생자', '転生者', '轉生者', '转生者'),
    ('Seeker of the Hidden', 'Buscador de lo oculto', '숨은 것을 찾는 자', '隠れキャラ探し', '隱藏角色搜尋者', '隐藏角色搜寻者'),
    ('Engineer', 'Ingeniero', '엔지니어', 'エンジニア', '工程師', '工程师'),
    ('Regular Visitor', 'Visitante habitual', '단골 방문자', '常連さん', '常客', '常客'),
]
for i, row in enumerate(TROPHIES):
    t('trophie_title_%d' % i, *row)

# --- Hero titles by level ------------------------------------------------------------------
TITLES = [
    ('Novice', 'Novato', '초보자', '見習い', '新手', '新手'),
    ('Apprentice', 'Aprendiz', '수습생', '駆け出し', '學徒', '学徒'),
    ('Squire', 'Escudero', '종자', '従者', '侍從', '侍从'),
    ('Fighter', 'Luchador', '파이터', 'ファイター', '鬥士', '斗士'),
    ('Warrior', 'Guerrero', '전사', '戦士', '戰士', '战士'),
    ('Veteran', 'Veterano', '베테랑', 'ベテラン', '老練戰士', '老练战士'),
    ('Knight', 'Caballero', '기사', '騎士', '騎士', '骑士'),
    ('Champion', 'Campeón', '챔피언', 'チャンピオン', '冠軍', '冠军'),
    ('Hero', 'Héroe', '영웅', '英雄', '英雄', '英雄'),
    ('Legend', 'Leyenda', '전설', '伝説', '傳說', '传说'),
    ('Myth', 'Mito', '신화', '神話', '神話', '神话'),
    ('Demigod', 'Semidiós', '반신', '半神', '半神', '半神'),
    ('Star Lord', 'Señor de las estrellas', '별의 군주', '星の王', '星辰之主', '星辰之主'),
    ('Cosmic King', 'Rey del cosmos', '우주의 왕', '宇宙の覇王', '宇宙之王', '宇宙之王'),
]
for i, row in enumerate(TITLES):
    t('player_title_%d' % i, *row)

# --- Mercenaries, passive skills, armour types ---------------------------------------------
MERCENARIES = [
    ('Bolt', 'Perno', '볼트', 'ボルト', '螺栓', '螺栓'),
    ('Gear', 'Engranaje', '기어', 'ギア', '齒輪', '齿轮'),
    ('Spring', 'Resorte', '스프링', 'スプリング', '彈簧', '弹簧'),
    ('Piston', 'Pistón', '피스톤', 'ピストン', '活塞', '活塞'),
    ('Dynamo', 'Dínamo', '다이나모', 'ダイナモ', '發電機', '发电机'),
]
for i, row in enumerate(MERCENARIES):
    t('automata_name_%d' % i, *row)

PASSIVE_NAMES = [
    ('Self Boost', 'Autopotencia', '셀프 부스트', 'セルフブースト', '自我強化', '自我强化'),
    ('Team Boost', 'Potencia de equipo', '팀 부스트', 'チームブースト', '團隊強化', '团队强化'),
    ('Tap Boost', 'Potencia de toque', '탭 부스트', 'タップブースト', '點擊強化', '点击强化'),
    ('Team Link', 'Enlace de equipo', '팀 링크', 'チームリンク', '團隊連結', '团队连结'),
    ('Sharp Eye', 'Ojo agudo', '날카로운 눈', '鋭い眼', '銳利之眼', '锐利之眼'),
    ('Deadly Strike', 'Golpe mortal', '치명타 강화', '致命の一撃', '致命一擊', '致命一击'),
    ('Gold Finder', 'Buscaoro', '골드 파인더', 'ゴールドファインダー', '尋金者', '寻金者'),
    ('Treasure Sense', 'Olfato del tesoro', '보물 감각', 'お宝センサー', '寶藏感應', '宝藏感应'),
    ('Boss Breaker', 'Rompejefes', '보스 브레이커', 'ボスブレイカー', '首領剋星', '首领克星'),
]
PASSIVE_DETAILS = [
    ('This mercenary\'s damage +%d%', 'Daño de este mercenario +%d%', '이 용병의 공격력 +%d%',
     'この傭兵のダメージ +%d%', '此傭兵的傷害 +%d%', '此佣兵的伤害 +%d%'),
    ('Damage of all mercenaries +%d%', 'Daño de todos los mercenarios +%d%', '모든 용병의 공격력 +%d%',
     '全傭兵のダメージ +%d%', '所有傭兵的傷害 +%d%', '所有佣兵的伤害 +%d%'),
    ('Tap damage +%d%', 'Daño por toque +%d%', '탭 공격력 +%d%', 'タップダメージ +%d%',
     '點擊傷害 +%d%', '点击伤害 +%d%'),
    ('Tap damage +%d% of all mercenaries\' damage', 'Daño por toque +%d% del daño de los mercenarios',
     '탭 공격력에 용병 전체 공격력의 %d% 추가', 'タップダメージに全傭兵ダメージの %d% を加算',
     '點擊傷害增加所有傭兵傷害的 %d%', '点击伤害增加所有佣兵伤害的 %d%'),
    ('Critical chance +%d%', 'Probabilidad de crítico +%d%', '치명타 확률 +%d%', 'クリティカル率 +%d%',
     '暴擊率 +%d%', '暴击率 +%d%'),
    ('Critical damage +%d%', 'Daño crítico +%d%', '치명타 피해 +%d%', 'クリティカルダメージ +%d%',
     '暴擊傷害 +%d%', '暴击伤害 +%d%'),
    ('Coins +%d%', 'Monedas +%d%', '코인 +%d%', 'コイン +%d%', '金幣 +%d%', '金币 +%d%'),
    ('Coins from boxes +%d%', 'Monedas de los cofres +%d%', '상자 코인 +%d%', '宝箱のコイン +%d%',
     '寶箱金幣 +%d%', '宝箱金币 +%d%'),
    ('Tap damage against bosses +%d%', 'Daño por toque contra jefes +%d%', '보스에게 주는 탭 공격력 +%d%',
     'ボスへのタップダメージ +%d%', '對首領的點擊傷害 +%d%', '对首领的点击伤害 +%d%'),
]
for i, row in enumerate(PASSIVE_NAMES):
    t('passive_skill_name_%d' % i, *row)
for i, row in enumerate(PASSIVE_DETAILS):
    t('passive_skill_detail_%d' % i, *row)

ARMOUR_TYPES = [
    ('Standard model. Sturdy and simple: no armour skill.',
     'Modelo estándar. Robusto y sencillo: sin habilidad de armadura.',
     '표준형. 튼튼하고 단순하며 아머 스킬이 없습니다.',
     '標準モデル。頑丈でシンプル、アーマースキルはありません。',
     '標準型。堅固簡單，沒有裝甲技能。',
     '标准型。坚固简单，没有装甲技能。'),
    ('Sharpshooter: on a kill, %d% chance to raise the hero\'s critical chance for 5 s (stacks up to 3).',
     'Tirador: al vencer, %d% de probabilidad de subir el crítico del héroe durante 5 s (máx. 3).',
     '저격형: 처치 시 %d% 확률로 5초간 영웅의 치명타 확률 상승 (최대 3중첩).',
     '狙撃型：撃破時 %d% の確率で5秒間勇者のクリティカル率アップ（最大3重）。',
     '狙擊型：擊敗時有 %d% 機率在5秒內提升英雄暴擊率（最多疊加3次）。',
     '狙击型：击败时有 %d% 几率在5秒内提升英雄暴击率（最多叠加3次）。'),
    ('Guardian: on a kill, %d% chance to rally the hero for 5 s (stacks up to 3).',
     'Guardián: al vencer, %d% de probabilidad de animar al héroe durante 5 s (máx. 3).',
     '수호형: 처치 시 %d% 확률로 5초간 영웅을 격려 (최대 3중첩).',
     '守護型：撃破時 %d% の確率で5秒間勇者を鼓舞（最大3重）。',
     '守護型：擊敗時有 %d% 機率在5秒內鼓舞英雄（最多疊加3次）。',
     '守护型：击败时有 %d% 几率在5秒内鼓舞英雄（最多叠加3次）。'),
    ('Berserker: on a kill, %d% chance to raise tap damage and critical damage for 5 s (stacks up to 3).',
     'Berserker: al vencer, %d% de probabilidad de subir el daño por toque y el crítico durante 5 s (máx. 3).',
     '광전사형: 처치 시 %d% 확률로 5초간 탭 공격력과 치명타 피해 상승 (최대 3중첩).',
     '狂戦士型：撃破時 %d% の確率で5秒間タップダメージとクリティカルダメージアップ（最大3重）。',
     '狂戰士型：擊敗時有 %d% 機率在5秒內提升點擊傷害與暴擊傷害（最多疊加3次）。',
     '狂战士型：击败时有 %d% 几率在5秒内提升点击伤害与暴击伤害（最多叠加3次）。'),
    ('Commander: on a kill, %d% chance to raise all mercenaries\' damage for 5 s (stacks up to 3).',
     'Comandante: al vencer, %d% de probabilidad de subir el daño de los mercenarios durante 5 s (máx. 3).',
     '지휘관형: 처치 시 %d% 확률로 5초간 모든 용병의 공격력 상승 (최대 3중첩).',
     '指揮官型：撃破時 %d% の確率で5秒間全傭兵のダメージアップ（最大3重）。',
     '指揮官型：擊敗時有 %d% 機率在5秒內提升所有傭兵傷害（最多疊加3次）。',
     '指挥官型：击败时有 %d% 几率在5秒内提升所有佣兵伤害（最多叠加3次）。'),
    ('Treasure hunter: on a kill, %d% chance that every tap also drops coins for 5 s (stacks up to 3).',
     'Cazatesoros: al vencer, %d% de probabilidad de que cada toque suelte monedas durante 5 s (máx. 3).',
     '보물 사냥꾼형: 처치 시 %d% 확률로 5초간 탭할 때마다 코인 드롭 (최대 3중첩).',
     'トレジャーハンター型：撃破時 %d% の確率で5秒間タップごとにコインが出る（最大3重）。',
     '尋寶型：擊敗時有 %d% 機率在5秒內每次點擊都掉落金幣（最多疊加3次）。',
     '寻宝型：击败时有 %d% 几率在5秒内每次点击都掉落金币（最多叠加3次）。'),
]
for i, row in enumerate(ARMOUR_TYPES):
    t('armor_type_detail_%d' % i, *row)

# --- Planets (backgrounds) -----------------------------------------------------------------
PLANETS = [
    ('Rose Planet', 'Planeta Rosa', '장미 행성', 'ローズ星', '玫瑰星', '玫瑰星'),
    ('Magenta Nebula', 'Nebulosa Magenta', '마젠타 성운', 'マゼンタ星雲', '洋紅星雲', '洋红星云'),
    ('Ember Planet', 'Planeta Ascua', '불씨 행성', 'エンバー星', '餘燼星', '余烬星'),
    ('Azure Planet', 'Planeta Celeste', '창공 행성', 'アズール星', '蔚藍星', '蔚蓝星'),
    ('Frost Planet', 'Planeta Escarcha', '서리 행성', 'フロスト星', '冰霜星', '冰霜星'),
    ('Lime Planet', 'Planeta Lima', '라임 행성', 'ライム星', '萊姆星', '莱姆星'),
    ('Violet Planet', 'Planeta Violeta', '바이올렛 행성', 'バイオレット星', '紫羅蘭星', '紫罗兰星'),
    ('Crimson Planet', 'Planeta Carmesí', '진홍 행성', 'クリムゾン星', '緋紅星', '绯红星'),
    ('Amber Planet', 'Planeta Ámbar', '호박 행성', 'アンバー星', '琥珀星', '琥珀星'),
    ('Jungle Planet', 'Planeta Selva', '정글 행성', 'ジャングル星', '叢林星', '丛林星'),
    ('Indigo Planet', 'Planeta Índigo', '인디고 행성', 'インディゴ星', '靛青星', '靛青星'),
    ('Rust Planet', 'Planeta Óxido', '녹슨 행성', 'ラスト星', '鐵鏽星', '铁锈星'),
    ('Sky Planet', 'Planeta Cielo', '하늘 행성', 'スカイ星', '天空星', '天空星'),
    ('Emerald Planet', 'Planeta Esmeralda', '에메랄드 행성', 'エメラルド星', '翡翠星', '翡翠星'),
]
for i, row in enumerate(PLANETS):
    t('bg_name_%d' % i, *row)

# --- Battle readouts and notices -----------------------------------------------------------
t('hero_damage', 'Tap damage', 'Daño por toque', '탭 공격력', 'タップダメージ', '點擊傷害', '点击伤害')
t('hero_critical', 'Critical!', '¡Crítico!', '치명타!', 'クリティカル！', '暴擊！', '暴击！')
t('mercenary_dps', 'Mercenary damage', 'Daño de mercenarios', '용병 공격력', '傭兵ダメージ', '傭兵傷害', '佣兵伤害')
t('mercenary_critical', 'Mercenary critical!', '¡Crítico de mercenario!', '용병 치명타!', '傭兵クリティカル！',
  '傭兵暴擊！', '佣兵暴击！')
t('auto_finger', 'Auto Finger', 'Dedo automático', '자동 손가락', 'オートフィンガー', '自動手指', '自动手指')

# --- Goddess, double coins, video rewards --------------------------------------------------
t('goddess_title', 'The Goddess', 'La diosa', '여신', '女神さま', '女神', '女神')
t('goddess_balloon', 'I bring you a gift,\\nbrave hero!', '¡Te traigo un regalo,\\nvaliente héroe!',
  '용감한 영웅이여,\\n선물을 주겠어요!', '勇敢な勇者よ、\\n贈り物です！', '勇敢的英雄，\\n送你一份禮物！',
  '勇敢的英雄，\\n送你一份礼物！')
t('goddess_detail', 'The goddess offers you a reward.', 'La diosa te ofrece una recompensa.',
  '여신이 보상을 내려 줍니다.', '女神さまがご褒美をくれます。', '女神賜予你獎勵。', '女神赐予你奖励。')
t('goddess_detail2', 'Watch a video to multiply the reward!', '¡Mira un vídeo para multiplicar la recompensa!',
  '동영상을 보면 보상이 몇 배로!', '動画を見るとご褒美が何倍にも！', '觀看影片即可讓獎勵加倍！',
  '观看视频即可让奖励加倍！')
t('goddess_balloon2', 'Watch a video for\\ndouble coins!', '¡Mira un vídeo y\\nduplica tus monedas!',
  '동영상을 보고\\n코인 두 배!', '動画を見て\\nコイン2倍！', '觀看影片\\n金幣翻倍！', '观看视频\\n金币翻倍！')
t('2x_title', 'Double Coins', 'Monedas dobles', '코인 두 배', 'コイン2倍', '金幣雙倍', '金币双倍')
t('2x_str', 'Every coin counts twice for 2 hours.', 'Cada moneda vale el doble durante 2 horas.',
  '2시간 동안 모든 코인이 두 배가 됩니다.', '2時間、すべてのコインが2倍になります。', '2小時內所有金幣都會變成兩倍。',
  '2小时内所有金币都会变成两倍。')
t('next_time', 'Next time', 'La próxima vez', '다음에', 'また今度', '下次再說', '下次再说')
t('watch', 'Watch', 'Ver', '보기', '見る', '觀看', '观看')
t('increase', 'Increase', 'Aumentar', '늘리기', '増やす', '增加', '增加')
t('receive_coin_format', 'You received %s coins!', '¡Has recibido %s monedas!', '%s 코인을 받았습니다!',
  '%s コインを受け取りました！', '獲得了 %s 金幣！', '获得了 %s 金币！')
t('receive_diamond_format', 'You received %s diamonds!', '¡Has recibido %s diamantes!', '다이아몬드 %s개를 받았습니다!',
  'ダイヤを %s 個受け取りました！', '獲得了 %s 顆鑽石！', '获得了 %s 颗钻石！')
t('receive_present', 'Enjoy your present!', '¡Disfruta tu regalo!', '선물을 즐기세요!', 'プレゼントをどうぞ！',
  '請享用你的禮物！', '请享用你的礼物！')

# --- Hero panel ----------------------------------------------------------------------------
t('lvup', 'Level Up', 'Subir nivel', '레벨 업', 'レベルアップ', '升級', '升级')
t('active_skill', 'Active Skill', 'Habilidad activa', '액티브 스킬', 'アクティブスキル', '主動技能', '主动技能')
t('learn', 'Learn', 'Aprender', '배우기', '習得', '學習', '学习')
t('skill_timelimit', 'Duration %sa s (max %sb s)', 'Duración %sa s (máx. %sb s)', '지속 시간 %sa초 (최대 %sb초)',
  '効果時間 %sa 秒（最大 %sb 秒）', '持續時間 %sa 秒（最長 %sb 秒）', '持续时间 %sa 秒（最长 %sb 秒）')
t('skill_timelimit2', 'Takes effect at once', 'Efecto inmediato', '즉시 발동', '即時発動', '立即生效', '立即生效')
t('lock_skill', 'Learn the skill above to unlock', 'Aprende la habilidad anterior para desbloquear',
  '위의 스킬을 배우면 해제됩니다', '上のスキルを習得すると解放', '學會上方的技能即可解鎖', '学会上方的技能即可解锁')
t('hero_damage_bonus', 'Tap damage bonus', 'Bonus de daño por toque', '탭 공격력 보너스',
  'タップダメージボーナス', '點擊傷害加成', '点击伤害加成')
t('fairy_coin_bonus', 'Fairy coin bonus', 'Bonus de monedas del hada', '요정 코인 보너스',
  '妖精コインボーナス', '妖精金幣加成', '妖精金币加成')
t('success_upgrade', 'Upgrade complete!', '¡Mejora completada!', '강화 완료!', '強化完了！', '強化完成！', '强化完成！')
t('movie_fever', 'Watch a video\\nto start fever!', '¡Mira un vídeo\\npara activar la fiebre!',
  '동영상을 보고\\n피버를 시작하세요!', '動画を見て\\nフィーバー開始！', '觀看影片\\n立即進入狂熱！',
  '观看视频\\n立即进入狂热！')
t('auto_finger_time', 'Auto Finger', 'Dedo automático', '자동 손가락', 'オートフィンガー', '自動手指', '自动手指')
t('auto_finger_detail', 'A magic finger taps for you for a while.',
  'Un dedo mágico toca por ti durante un rato.', '마법의 손가락이 잠시 동안 대신 탭해 줍니다.',
  '魔法の指がしばらく代わりにタップしてくれます。', '魔法手指會暫時幫你點擊。', '魔法手指会暂时帮你点击。')
t('auto_finger_detail2', 'Let the magic finger do the tapping!', '¡Deja que el dedo mágico toque por ti!',
  '마법의 손가락에게 탭을 맡기세요!', 'タップは魔法の指におまかせ！', '把點擊交給魔法手指吧！', '把点击交给魔法手指吧！')
t('using', 'Use', 'Usar', '사용', '使う', '使用', '使用')

# --- Mercenary panel -----------------------------------------------------------------------
t('hire', 'Hire', 'Contratar', '고용', '雇う', '僱用', '雇用')
t('evolution', 'Evolve', 'Evolucionar', '진화', '進化', '進化', '进化')
t('skill_unlock', 'Learn skill', 'Aprender habilidad', '스킬 습득', 'スキル習得', '學習技能', '学习技能')
t('lock_automata', 'Hire the mercenary above to unlock', 'Contrata al mercenario anterior para desbloquear',
  '위의 용병을 고용하면 해제됩니다', '上の傭兵を雇うと解放', '僱用上方的傭兵即可解鎖', '雇用上方的佣兵即可解锁')
t('automata_battle_onoff', 'Tap here to show or hide\\nyour mercenaries in battle',
  'Toca aquí para mostrar u ocultar\\ntus mercenarios en combate',
  '여기를 탭하면 전투 중 용병을\\n표시하거나 숨길 수 있어요',
  'ここをタップすると戦闘中の傭兵を\\n表示・非表示にできます',
  '點擊這裡可在戰鬥中\\n顯示或隱藏傭兵', '点击这里可在战斗中\\n显示或隐藏佣兵')
t('lv1000dps', 'Damage grows greatly every 1000 levels', 'El daño crece mucho cada 1000 niveles',
  '1000레벨마다 공격력이 크게 상승합니다', '1000レベルごとにダメージが大きく上昇', '每1000級傷害大幅提升',
  '每1000级伤害大幅提升')
t('passive_skill', 'Passive Skills', 'Habilidades pasivas', '패시브 스킬', 'パッシブスキル', '被動技能', '被动技能')

# --- Prestige ------------------------------------------------------------------------------
t('prestige', 'Prestige', 'Prestigio', '환생', '転生', '轉生', '转生')
t('prestige2', 'Prestige', 'Prestigio', '환생', '転生', '轉生', '转生')
t('prestige_btn', 'Prestige', 'Prestigio', '환생', '転生', '轉生', '转生')
t('prestige_detail', 'Start again from area 1 and receive crystals and a new armour.',
  'Vuelve al área 1 y recibe cristales y una armadura nueva.',
  '1구역부터 다시 시작하고 크리스탈과 새 아머를 받습니다.',
  'エリア1からやり直し、クリスタルと新しいアーマーを受け取ります。',
  '從區域1重新開始，並獲得水晶與新裝甲。', '从区域1重新开始，并获得水晶与新装甲。')
t('prestige_lock', 'Unlocks at area 51', 'Se desbloquea en el área 51', '51구역에서 해제', 'エリア51で解放',
  '於區域51解鎖', '于区域51解锁')
t('prestige_reward_list', 'Rewards', 'Recompensas', '보상', '報酬', '獎勵', '奖励')
t('prestige_reward_0', 'Level\\nbonus', 'Bonus de\\nnivel', '레벨\\n보너스', 'レベル\\nボーナス', '等級\\n加成', '等级\\n加成')
t('prestige_reward_1', 'Area\\nbonus', 'Bonus de\\nárea', '구역\\n보너스', 'エリア\\nボーナス', '區域\\n加成', '区域\\n加成')
t('prestige_reward_2', 'Crystal\\nseeds', 'Semillas de\\ncristal', '크리스탈\\n씨앗', 'クリスタル\\nシード', '水晶\\n種子', '水晶\\n种子')
t('prestige_reward_3', 'New\\narmour', 'Armadura\\nnueva', '새\\n아머', '新\\nアーマー', '新\\n裝甲', '新\\n装甲')
t('prestige_takeover', 'Kept: relics, diamonds, gear', 'Se conservan: reliquias, diamantes, equipo',
  '유지: 유물, 다이아몬드, 장비', '引き継ぎ：レリック・ダイヤ・装備', '保留：遺物、鑽石、裝備', '保留：遗物、钻石、装备')
t('what_is_prestige', 'What is a prestige?', '¿Qué es el prestigio?', '환생이란?', '転生とは？', '什麼是轉生？', '什么是转生？')
t('prestige_description',
  'Coins, levels, skills and the area go back to the start. You keep relics, diamonds, crystals, avatars and armour, and you receive crystals to spend on relics.',
  'Las monedas, los niveles, las habilidades y el área vuelven al principio. Conservas reliquias, diamantes, cristales, avatares y armaduras, y recibes cristales para gastar en reliquias.',
  '코인, 레벨, 스킬, 구역이 처음으로 돌아갑니다. 유물, 다이아몬드, 크리스탈, 아바타, 아머는 유지되며 유물에 쓸 크리스탈을 받습니다.',
  'コイン・レベル・スキル・エリアは最初に戻ります。レリック・ダイヤ・クリスタル・アバター・アーマーは引き継がれ、レリックに使えるクリスタルがもらえます。',
  '金幣、等級、技能與區域會回到起點。遺物、鑽石、水晶、造型與裝甲會保留，並可獲得用來購買遺物的水晶。',
  '金币、等级、技能与区域会回到起点。遗物、钻石、水晶、造型与装甲会保留，并可获得用来购买遗物的水晶。')
t('none', 'None', 'Ninguna', '없음', 'なし', '無', '无')
t('model_type', 'Armour type', 'Tipo de armadura', '아머 타입', 'アーマータイプ', '裝甲類型', '装甲类型')
t('new_model_get', 'New armour!', '¡Armadura nueva!', '새 아머 획득!', '新アーマー獲得！', '獲得新裝甲！', '获得新装甲！')
t('yes', 'Yes', 'Sí', '예', 'はい', '是', '是')
t('no', 'No', 'No', '아니요', 'いいえ', '否', '否')
t('quit_question', 'Quit the game?', '¿Salir del juego?', '게임을 종료할까요?', 'ゲームを終了しますか？', '要結束遊戲嗎？', '要退出游戏吗？')

# --- Relic panel ---------------------------------------------------------------------------
t('royal_gift', 'Royal Gift', 'Regalo real', '로열 기프트', 'ロイヤルギフト', '皇家禮物', '皇家礼物')
t('relic_gacha_description', 'Spend crystals to draw a new relic.', 'Gasta cristales para obtener una reliquia nueva.',
  '크리스탈을 사용해 새 유물을 뽑습니다.', 'クリスタルを使って新しいレリックを引きます。', '使用水晶抽取新的遺物。',
  '使用水晶抽取新的遗物。')
t('relic_empty_hint', 'No relics yet: draw one with crystals\\nfrom the button above.',
  'Aún no tienes reliquias: obtén una con\\ncristales desde el botón de arriba.',
  '아직 유물이 없습니다.\\n위의 버튼으로 크리스탈을 써서 뽑아 보세요.',
  'まだレリックがありません。\\n上のボタンからクリスタルで引きましょう。',
  '還沒有遺物。\\n用上方的按鈕花費水晶抽取吧。', '还没有遗物。\\n用上方的按钮花费水晶抽取吧。')
t('open_box', 'Open the box?', '¿Abrir el cofre?', '상자를 열까요?', '箱を開けますか？', '要打開寶箱嗎？', '要打开宝箱吗？')
t('open_box2', 'The box is open!', '¡El cofre se ha abierto!', '상자가 열렸습니다!', '箱が開きました！', '寶箱打開了！', '宝箱打开了！')
t('get_new_relic', 'New relic!', '¡Reliquia nueva!', '새 유물 획득!', '新レリック獲得！', '獲得新遺物！', '获得新遗物！')
t('complete_detail', 'You have collected them all!', '¡Los tienes todos!', '모두 모았습니다!', 'すべて集めました！',
  '已經全部收集完畢！', '已经全部收集完毕！')
t('sell_relic', 'Sell Relic', 'Vender reliquia', '유물 판매', 'レリック売却', '出售遺物', '出售遗物')
t('sell_detail', 'Sell this relic for crystals?\\nIt can be drawn again later.',
  '¿Vender esta reliquia por cristales?\\nPodrás volver a obtenerla más tarde.',
  '이 유물을 크리스탈로 판매할까요?\\n나중에 다시 뽑을 수 있습니다.',
  'このレリックをクリスタルで売却しますか？\\nあとで再び引くことができます。',
  '要將此遺物換成水晶嗎？\\n之後還能再次抽到。', '要将此遗物换成水晶吗？\\n之后还能再次抽到。')
t('sell', 'Sell', 'Vender', '판매', '売却', '出售', '出售')

# --- Equipment and development -------------------------------------------------------------
t('equip_info', 'Hero Equipment', 'Equipo del héroe', '영웅 장비', '勇者の装備', '英雄裝備', '英雄装备')
t('equip_info_friend', 'Mercenary Armour', 'Armadura del mercenario', '용병 아머', '傭兵のアーマー', '傭兵裝甲', '佣兵装甲')
t('equip_details', 'Develop avatars to raise tap damage.\\nThe equipped one counts twice.',
  'Desarrolla avatares para subir el daño por toque.\\nEl equipado cuenta el doble.',
  '아바타를 개발하면 탭 공격력이 오릅니다.\\n장착 중인 아바타는 두 배로 적용됩니다.',
  'アバターを開発するとタップダメージが上がります。\\n装備中のものは2倍になります。',
  '開發造型可提升點擊傷害。\\n裝備中的造型效果加倍。', '开发造型可提升点击伤害。\\n装备中的造型效果加倍。')
t('mercenary_equip_details', 'Develop armour to raise this mercenary\'s damage\\nand its armour skill chance.',
  'Desarrolla armaduras para subir el daño de este mercenario\\ny la probabilidad de su habilidad.',
  '아머를 개발하면 이 용병의 공격력과\\n아머 스킬 발동 확률이 오릅니다.',
  'アーマーを開発するとこの傭兵のダメージと\\nアーマースキルの発動率が上がります。',
  '開發裝甲可提升此傭兵的傷害\\n與裝甲技能的發動機率。', '开发装甲可提升此佣兵的伤害\\n与装甲技能的发动几率。')
t('status', 'Status', 'Estado', '스테이터스', 'ステータス', '狀態', '状态')
t('customize_bonus', 'Customize bonus', 'Bonus de personalización', '커스터마이즈 보너스', 'カスタマイズボーナス',
  '自訂加成', '自定义加成')
t('automata_bonus', 'Armour bonus', 'Bonus de armadura', '아머 보너스', 'アーマーボーナス', '裝甲加成', '装甲加成')
t('hero', 'Hero', 'Héroe', '영웅', '勇者', '英雄', '英雄')
t('fairy', 'Fairy', 'Hada', '요정', '妖精', '妖精', '妖精')
t('hero_bonus', 'Tap damage bonus', 'Bonus de daño por toque', '탭 공격력 보너스', 'タップダメージボーナス',
  '點擊傷害加成', '点击伤害加成')
t('fairy_bonus', 'Coin bonus', 'Bonus de monedas', '코인 보너스', 'コインボーナス', '金幣加成', '金币加成')
t('hero_bonus2', 'Tap damage bonus', 'Bonus de daño por toque', '탭 공격력 보너스', 'タップダメージボーナス',
  '點擊傷害加成', '点击伤害加成')
t('fairy_bonus2', 'Coin bonus', 'Bonus de monedas', '코인 보너스', 'コインボーナス', '金幣加成', '金币加成')
t('friend_bonus', 'Mercenary damage bonus', 'Bonus de daño del mercenario', '용병 공격력 보너스',
  '傭兵ダメージボーナス', '傭兵傷害加成', '佣兵伤害加成')
t('probability', 'Skill chance', 'Probabilidad de habilidad', '스킬 발동 확률', 'スキル発動率', '技能發動機率',
  '技能发动几率')
t('upgrade', 'Upgrade', 'Mejorar', '강화', '強化', '強化', '强化')
t('hero_upgrade_btn', 'Develop', 'Desarrollar', '개발', '開発', '開發', '开发')
t('fairy_upgrade_btn', 'Develop', 'Desarrollar', '개발', '開発', '開發', '开发')
t('friend_upgrade_btn', 'Develop', 'Desarrollar', '개발', '開発', '開發', '开发')
t('development_time', 'Time', 'Tiempo', '소요 시간', '所要時間', '所需時間', '所需时间')
t('quick_development', 'Finish the development now?\\nDiamonds needed: %d', '¿Terminar el desarrollo ahora?\\nDiamantes necesarios: %d',
  '다이아몬드 %d개로\\n지금 바로 개발을 완료할까요?', 'ダイヤ %d 個で\\n今すぐ開発を完了しますか？',
  '要花費 %d 顆鑽石\\n立即完成開發嗎？', '要花费 %d 颗钻石\\n立即完成开发吗？')
t('offline_quick_development', 'No network: finish a development at once with diamonds.',
  'Sin red: termina un desarrollo al instante con diamantes.', '네트워크 없음: 다이아몬드로 즉시 개발을 완료합니다.',
  'オフライン：ダイヤですぐに開発を完了できます。', '無網路：可用鑽石立即完成開發。', '无网络：可用钻石立即完成开发。')
t('cancel', 'Cancel', 'Cancelar', '취소', 'キャンセル', '取消', '取消')
t('strength', 'Develop', 'Desarrollar', '개발', '開発', '開發', '开发')
t('success', 'Finish', 'Terminar', '완료', '完了', '完成', '完成')
t('dmg', 'DMG', 'Daño', '공격력', 'ダメージ', '傷害', '伤害')
t('receive_new_armor', 'New avatar', 'Avatar nuevo', '새 아바타', '新アバター', '新造型', '新造型')

# --- Hero draw -----------------------------------------------------------------------------
t('premium_gift', 'Premium Gift', 'Regalo prémium', '프리미엄 기프트', 'プレミアムギフト', '高級禮物', '高级礼物')
t('armor_gacha_description', 'Spend diamonds to receive a new hero avatar or fairy.',
  'Gasta diamantes para recibir un avatar de héroe o un hada nuevos.',
  '다이아몬드를 사용해 새 영웅 아바타나 요정을 받습니다.',
  'ダイヤを使って新しい勇者アバターか妖精を手に入れます。',
  '使用鑽石獲得新的英雄造型或妖精。', '使用钻石获得新的英雄造型或妖精。')
t('new_hero_get', 'New hero!', '¡Héroe nuevo!', '새 영웅 획득!', '新しい勇者！', '獲得新英雄！', '获得新英雄！')
t('new_fairy_get', 'New fairy!', '¡Hada nueva!', '새 요정 획득!', '新しい妖精！', '獲得新妖精！', '获得新妖精！')
t('new_hero_get2', 'A mercenary joins you!', '¡Un mercenario se une a ti!', '용병이 합류했습니다!',
  '傭兵が仲間になった！', '傭兵加入了！', '佣兵加入了！')

# --- Shop ----------------------------------------------------------------------------------
t('free_coin_and_diamond', 'Free coins & diamonds', 'Monedas y diamantes gratis', '무료 코인 & 다이아몬드',
  '無料コイン＆\\nダイヤ', '免費金幣\\n與鑽石', '免费金币\\n与钻石')
t('free_coin_title', 'Free Coins', 'Monedas gratis', '무료 코인', '無料コイン', '免費金幣', '免费金币')
t('free_diamond_title', 'Free Diamonds', 'Diamantes gratis', '무료 다이아몬드', '無料ダイヤ', '免費鑽石', '免费钻石')
t('free_coin_balloon', 'Coins for\\na video!', '¡Monedas por\\nun vídeo!', '동영상 보고\\n코인 받기!',
  '動画を見て\\nコインゲット！', '看影片\\n領金幣！', '看视频\\n领金币！')
t('free_diamond_balloon3', '3 diamonds\\nfor a video!', '¡3 diamantes\\npor un vídeo!', '동영상 보고\\n다이아 3개!',
  '動画を見て\\nダイヤ3個！', '看影片\\n領3顆鑽石！', '看视频\\n领3颗钻石！')
t('free_coin_button', 'Coin !!', '¡Monedas!', '코인 !!', 'コイン !!', '金幣 !!', '金币 !!')
t('free_diamond_button', 'Diamond !!', '¡Diamantes!', '다이아 !!', 'ダイヤ !!', '鑽石 !!', '钻石 !!')
t('free_coin_detail', 'Watch a short video to receive coins.', 'Mira un vídeo corto para recibir monedas.',
  '짧은 동영상을 보고 코인을 받으세요.', '短い動画を見てコインを受け取ろう。', '觀看短片即可領取金幣。',
  '观看短片即可领取金币。')
t('free_diamond_detail', 'Watch a short video to receive diamonds.', 'Mira un vídeo corto para recibir diamantes.',
  '짧은 동영상을 보고 다이아몬드를 받으세요.', '短い動画を見てダイヤを受け取ろう。', '觀看短片即可領取鑽石。',
  '观看短片即可领取钻石。')
t('shop_item_0', 'Bag of Coins', 'Bolsa de monedas', '코인 자루', 'コイン袋', '金幣袋', '金币袋')
t('shop_item_description_0', 'Receive %s coins at once\\n(eight passes through the current area).',
  'Recibe %s monedas al instante\\n(ocho pasadas por el área actual).',
  '%s 코인을 즉시 받습니다\\n(현재 구역 8번 분량).',
  '%s コインをすぐに受け取ります\\n（現在のエリア8周分）。',
  '立即獲得 %s 金幣\\n（目前區域8輪份）。', '立即获得 %s 金币\\n（当前区域8轮份）。')
t('shop_item_1', 'Auto Tap', 'Toque automático', '자동 탭', 'オートタップ', '自動點擊', '自动点击')
t('shop_item_description_1', 'Taps automatically for 300 seconds.', 'Toca automáticamente durante 300 segundos.',
  '300초 동안 자동으로 탭합니다.', '300秒間、自動でタップします。', '300秒內自動點擊。', '300秒内自动点击。')
t('shop_item_2', 'Crystal Refinery', 'Refinería de cristal', '크리스탈 정제소', 'クリスタル精製所', '水晶精煉所', '水晶精炼所')
t('shop_item_description_2', 'Receive %s crystals now, the reward of a prestige, without starting over.',
  'Recibe ahora %s cristales, la recompensa del prestigio, sin empezar de nuevo.',
  '처음부터 다시 시작하지 않고 환생 보상인 크리스탈 %s개를 지금 받습니다.',
  'やり直さずに、転生の報酬のクリスタル %s 個を今すぐ受け取ります。',
  '不必重新開始，立即獲得轉生獎勵水晶 %s 顆。', '不必重新开始，立即获得转生奖励水晶 %s 颗。')

# --- Login bonus ---------------------------------------------------------------------------
t('login_bonus', 'Login Bonus', 'Bonus diario', '출석 보너스', 'ログインボーナス', '登入獎勵', '登录奖励')
t('loginbonus_title', 'Login Bonus', 'Bonus diario', '출석 보너스', 'ログインボーナス', '登入獎勵', '登录奖励')
t('loginbonus_warning', 'Log in every day to collect diamonds. A new day starts at 0:00 UTC.',
  'Entra cada día y gana diamantes. Nuevo día: 0:00 UTC.',
  '매일 접속해서 다이아몬드를 받으세요. 하루는 UTC 0시에 바뀝니다.',
  '毎日ログインしてダイヤを受け取ろう。日付はUTC 0:00に変わります。',
  '每天登入即可領取鑽石。日期於UTC 0:00更新。', '每天登录即可领取钻石。日期于UTC 0:00更新。')
t('next_bonus_time_format', 'Next bonus in %s', 'Siguiente bonus en %s', '다음 보너스까지 %s', '次のボーナスまで %s',
  '距離下次獎勵 %s', '距离下次奖励 %s')

# --- Planet book ---------------------------------------------------------------------------
t('planet_book', 'Planet Book', 'Libro de planetas', '행성 도감', '惑星図鑑', '星球圖鑑', '星球图鉴')
t('planet_book_detail', 'Find the hidden characters on every planet.', 'Encuentra los personajes ocultos de cada planeta.',
  '모든 행성에서 숨은 캐릭터를 찾아보세요.', 'すべての惑星で隠れキャラを探そう。', '在每顆星球上找出隱藏角色。',
  '在每颗星球上找出隐藏角色。')
t('moving', 'Travel', 'Viajar', '이동', '移動', '移動', '移动')

# --- Settings and statistics ---------------------------------------------------------------
t('push', 'Notifications', 'Notificaciones', '알림', '通知', '通知', '通知')
t('now', 'Current run', 'Partida actual', '현재', '現在', '目前', '当前')
t('total', 'All time', 'Total', '누적', '累計', '累計', '累计')
STATUS_NOW = [
    ('Total level', 'Nivel total', '총 레벨', '合計レベル', '總等級', '总等级'),
    ('Mercenary damage', 'Daño de mercenarios', '용병 공격력', '傭兵ダメージ', '傭兵傷害', '佣兵伤害'),
    ('Tap damage', 'Daño por toque', '탭 공격력', 'タップダメージ', '點擊傷害', '点击伤害'),
    ('Taps', 'Toques', '탭 횟수', 'タップ数', '點擊次數', '点击次数'),
    ('Critical chance', 'Probabilidad de crítico', '치명타 확률', 'クリティカル率', '暴擊率', '暴击率'),
    ('Critical damage', 'Daño crítico', '치명타 피해', 'クリティカルダメージ', '暴擊傷害', '暴击伤害'),
    ('Avatar damage bonus', 'Bonus de daño de avatares', '아바타 공격력 보너스', 'アバターダメージボーナス',
     '造型傷害加成', '造型伤害加成'),
    ('Coin bonus', 'Bonus de monedas', '코인 보너스', 'コインボーナス', '金幣加成', '金币加成'),
]
for i, row in enumerate(STATUS_NOW):
    t('status_now_%d' % i, *row)
STATUS_TOTAL = [
    ('Coins earned', 'Monedas ganadas', '획득한 코인', '獲得コイン', '獲得金幣', '获得金币'),
    ('Most coins held', 'Máximo de monedas', '최대 보유 코인', '最大所持コイン', '最多持有金幣', '最多持有金币'),
    ('Highest area', 'Área más alta', '최고 구역', '最高エリア', '最高區域', '最高区域'),
    ('Total taps', 'Toques totales', '총 탭 횟수', '合計タップ数', '總點擊次數', '总点击次数'),
    ('Monsters defeated', 'Monstruos derrotados', '처치한 몬스터', '倒したモンスター', '擊敗的怪物', '击败的怪物'),
    ('Bosses defeated', 'Jefes derrotados', '처치한 보스', '倒したボス', '擊敗的首領', '击败的首领'),
    ('Highest hero level', 'Nivel máximo del héroe', '최고 영웅 레벨', '最高勇者レベル', '英雄最高等級', '英雄最高等级'),
    ('Highest mercenary levels', 'Máximo nivel de mercenarios', '최고 용병 레벨 합계', '最高傭兵レベル合計',
     '傭兵最高等級合計', '佣兵最高等级合计'),
    ('Biggest hit', 'Golpe más fuerte', '최대 피해', '最大ダメージ', '最大傷害', '最大伤害'),
    ('Critical hits', 'Golpes críticos', '치명타 횟수', 'クリティカル回数', '暴擊次數', '暴击次数'),
    ('Prestiges', 'Prestigios', '환생 횟수', '転生回数', '轉生次數', '转生次数'),
    ('Playing since', 'Jugando desde', '플레이 시작일', 'プレイ開始日', '開始遊玩日期', '开始游玩日期'),
]
for i, row in enumerate(STATUS_TOTAL):
    t('status_total_%d' % i, *row)

# --- Desktop settings: number notation and the keys page -----------------------------------
t('numbers', 'Numbers', 'Números', '숫자 표기', '数字表記', '數字顯示', '数字显示')
t('numbers_0', 'Letters', 'Letras', '문자', '英字', '字母', '字母')
t('numbers_1', 'Scientific', 'Científica', '과학적', '指数', '科學', '科学')
t('numbers_2', 'Engineering', 'Ingeniería', '공학적', '工学', '工程', '工程')
t('keys', 'Keys', 'Teclas', '키', 'キー', '按鍵', '按键')
t('keys_tap', 'Tap the field at the pointer', 'Toca el campo en el puntero', '포인터 위치를 탭',
  'ポインターの位置をタップ', '點擊指標所在位置', '点击指针所在位置')
t('keys_tabs', 'Open or close a tab', 'Abre o cierra una pestaña', '탭 열기/닫기', 'タブを開く・閉じる',
  '開啟或關閉分頁', '打开或关闭标签页')
t('keys_skills', 'Use a stocked skill', 'Usa una habilidad guardada', '보관한 스킬 사용',
  'ストックしたスキルを使う', '使用儲存的技能', '使用储存的技能')
t('keys_back', 'Back, close a window', 'Atrás, cierra una ventana', '뒤로, 창 닫기', '戻る・ウィンドウを閉じる',
  '返回、關閉視窗', '返回、关闭窗口')
t('keys_fullscreen', 'Full screen on or off', 'Pantalla completa sí o no', '전체 화면 켜기/끄기',
  'フルスクリーンの切り替え', '切換全螢幕', '切换全屏')

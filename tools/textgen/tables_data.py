# -*- coding: utf-8 -*-
"""Relic and active-skill texts per locale: one (name, unit, detail) triple per index.

Relic "unit" is the per-purchase gain, with "%d" standing for the effect step (or step times the
levels bought); relic "detail" has "%d" for step times level. Skill "detail" has "%s" for the
effect size; only the two instant skills (4 and 7) use "%d", the blow strength in percent.
"""

LOCALES = ['en', 'es', 'ko', 'ja', 'zh-tw', 'zh-cn']

# Each entry: {locale: (name, unit, detail)}
RELICS = []
SKILLS = []


def relic(en, es, ko, ja, tw, cn):
    RELICS.append(dict(zip(LOCALES, [en, es, ko, ja, tw, cn])))


def skill(en, es, ko, ja, tw, cn):
    SKILLS.append(dict(zip(LOCALES, [en, es, ko, ja, tw, cn])))


relic(('Warlord\'s Banner', '+%d%', 'Mercenary damage +%d%'),
      ('Estandarte del caudillo', '+%d%', 'Daño de mercenarios +%d%'),
      ('군주의 깃발', '+%d%', '용병 공격력 +%d%'),
      ('覇王の軍旗', '+%d%', '傭兵ダメージ +%d%'),
      ('霸王軍旗', '+%d%', '傭兵傷害 +%d%'),
      ('霸王军旗', '+%d%', '佣兵伤害 +%d%'))
relic(('Titan Gauntlet', '+%d%', 'Tap damage +%d%'),
      ('Guantelete del titán', '+%d%', 'Daño por toque +%d%'),
      ('타이탄의 건틀릿', '+%d%', '탭 공격력 +%d%'),
      ('巨人の籠手', '+%d%', 'タップダメージ +%d%'),
      ('泰坦鐵手套', '+%d%', '點擊傷害 +%d%'),
      ('泰坦铁手套', '+%d%', '点击伤害 +%d%'))
relic(('Hawk Eye Lens', '+%d%', 'Critical chance +%d%'),
      ('Lente de halcón', '+%d%', 'Probabilidad de crítico +%d%'),
      ('매의 눈 렌즈', '+%d%', '치명타 확률 +%d%'),
      ('鷹の目レンズ', '+%d%', 'クリティカル率 +%d%'),
      ('鷹眼鏡片', '+%d%', '暴擊率 +%d%'),
      ('鹰眼镜片', '+%d%', '暴击率 +%d%'))
relic(('Executioner\'s Edge', '+%d%', 'Critical damage +%d%'),
      ('Filo del verdugo', '+%d%', 'Daño crítico +%d%'),
      ('처형자의 칼날', '+%d%', '치명타 피해 +%d%'),
      ('処刑人の刃', '+%d%', 'クリティカルダメージ +%d%'),
      ('處刑者之刃', '+%d%', '暴擊傷害 +%d%'),
      ('处刑者之刃', '+%d%', '暴击伤害 +%d%'))
relic(('Golden Idol', '+%d%', 'Coins +%d%'),
      ('Ídolo dorado', '+%d%', 'Monedas +%d%'),
      ('황금 우상', '+%d%', '코인 +%d%'),
      ('黄金の像', '+%d%', 'コイン +%d%'),
      ('黃金神像', '+%d%', '金幣 +%d%'),
      ('黄金神像', '+%d%', '金币 +%d%'))
relic(('Dream Pillow', '+%d%', 'Coins earned while away +%d%'),
      ('Almohada de sueños', '+%d%', 'Monedas ganadas en tu ausencia +%d%'),
      ('꿈의 베개', '+%d%', '접속하지 않은 동안 얻는 코인 +%d%'),
      ('夢の枕', '+%d%', '不在中に得るコイン +%d%'),
      ('夢之枕', '+%d%', '離線期間獲得的金幣 +%d%'),
      ('梦之枕', '+%d%', '离线期间获得的金币 +%d%'))
relic(('Treasure Key', '+%d%', 'Coins from boxes +%d%'),
      ('Llave del tesoro', '+%d%', 'Monedas de los cofres +%d%'),
      ('보물 열쇠', '+%d%', '상자 코인 +%d%'),
      ('宝の鍵', '+%d%', '宝箱のコイン +%d%'),
      ('寶藏鑰匙', '+%d%', '寶箱金幣 +%d%'),
      ('宝藏钥匙', '+%d%', '宝箱金币 +%d%'))
relic(('Warp Boots', '+%d', 'Each area skips its first %d stage(s)'),
      ('Botas de salto', '+%d', 'Cada área se salta sus primeras %d fases'),
      ('워프 부츠', '+%d', '각 구역의 처음 %d 스테이지를 건너뜁니다'),
      ('ワープブーツ', '+%d', '各エリアの最初の %d ステージをスキップ'),
      ('瞬移之靴', '+%d', '每個區域跳過前 %d 個關卡'),
      ('瞬移之靴', '+%d', '每个区域跳过前 %d 个关卡'))
relic(('Cursed Chain', '-%d%', 'Boss hit points -%d%'),
      ('Cadena maldita', '-%d%', 'Vida de los jefes -%d%'),
      ('저주받은 사슬', '-%d%', '보스 체력 -%d%'),
      ('呪いの鎖', '-%d%', 'ボスのHP -%d%'),
      ('詛咒之鏈', '-%d%', '首領生命值 -%d%'),
      ('诅咒之链', '-%d%', '首领生命值 -%d%'))
relic(('Dragon Slayer', '+%d%', 'Damage to bosses +%d%'),
      ('Matadragones', '+%d%', 'Daño a los jefes +%d%'),
      ('드래곤 슬레이어', '+%d%', '보스에게 주는 피해 +%d%'),
      ('ドラゴンスレイヤー', '+%d%', 'ボスへのダメージ +%d%'),
      ('屠龍劍', '+%d%', '對首領的傷害 +%d%'),
      ('屠龙剑', '+%d%', '对首领的伤害 +%d%'))
relic(('Hourglass', '+%ds', 'Boss time limit +%d s'),
      ('Reloj de arena', '+%ds', 'Tiempo contra el jefe +%d s'),
      ('모래시계', '+%d초', '보스 제한 시간 +%d초'),
      ('砂時計', '+%d秒', 'ボスの制限時間 +%d秒'),
      ('沙漏', '+%d秒', '首領限制時間 +%d秒'),
      ('沙漏', '+%d秒', '首领限制时间 +%d秒'))
relic(('Cat Bell', '+%d%', 'Cat boss chance +%d%'),
      ('Cascabel de gato', '+%d%', 'Probabilidad del jefe gato +%d%'),
      ('고양이 방울', '+%d%', '고양이 보스 출현 확률 +%d%'),
      ('猫の鈴', '+%d%', 'ネコボス出現率 +%d%'),
      ('貓咪鈴鐺', '+%d%', '貓咪首領出現機率 +%d%'),
      ('猫咪铃铛', '+%d%', '猫咪首领出现几率 +%d%'))
relic(('Lucky Clover', '+%d%', 'Box drop chance +%d%'),
      ('Trébol de la suerte', '+%d%', 'Probabilidad de cofre +%d%'),
      ('행운의 클로버', '+%d%', '상자 드롭 확률 +%d%'),
      ('幸運のクローバー', '+%d%', '宝箱ドロップ率 +%d%'),
      ('幸運草', '+%d%', '寶箱掉落機率 +%d%'),
      ('幸运草', '+%d%', '宝箱掉落几率 +%d%'))
relic(('Pig Whistle', '-%ds', 'The bonus pig comes up to %d s sooner'),
      ('Silbato del cerdito', '-%ds', 'El cerdito llega hasta %d s antes'),
      ('돼지 호루라기', '-%d초', '보너스 돼지가 최대 %d초 빨리 등장'),
      ('ブタの笛', '-%d秒', 'ボーナスブタが最大 %d 秒早く登場'),
      ('小豬哨子', '-%d秒', '獎勵小豬最多提早 %d 秒出現'),
      ('小猪哨子', '-%d秒', '奖励小猪最多提早 %d 秒出现'))
relic(('Skill Magnet', '+%d%', 'Skill item pickup range +%d%'),
      ('Imán de habilidades', '+%d%', 'Alcance para recoger habilidades +%d%'),
      ('스킬 자석', '+%d%', '스킬 아이템 획득 범위 +%d%'),
      ('スキル磁石', '+%d%', 'スキルアイテムの取得範囲 +%d%'),
      ('技能磁鐵', '+%d%', '技能道具拾取範圍 +%d%'),
      ('技能磁铁', '+%d%', '技能道具拾取范围 +%d%'))
relic(('Box Magnet', '+%d%', 'Box pickup range +%d%'),
      ('Imán de cofres', '+%d%', 'Alcance para recoger cofres +%d%'),
      ('상자 자석', '+%d%', '상자 획득 범위 +%d%'),
      ('宝箱磁石', '+%d%', '宝箱の取得範囲 +%d%'),
      ('寶箱磁鐵', '+%d%', '寶箱拾取範圍 +%d%'),
      ('宝箱磁铁', '+%d%', '宝箱拾取范围 +%d%'))
relic(('Fever Drum', '-%d', 'Fever needs %d fewer taps'),
      ('Tambor de fiebre', '-%d', 'La fiebre necesita %d toques menos'),
      ('피버 드럼', '-%d', '피버에 필요한 탭 -%d회'),
      ('フィーバードラム', '-%d', 'フィーバーに必要なタップ数 -%d'),
      ('狂熱戰鼓', '-%d', '進入狂熱所需點擊 -%d 次'),
      ('狂热战鼓', '-%d', '进入狂热所需点击 -%d 次'))
relic(('Eternal Flame', '+%d%', 'Longest active skill time +%d%'),
      ('Llama eterna', '+%d%', 'Duración máxima de habilidades +%d%'),
      ('영원의 불꽃', '+%d%', '액티브 스킬 최대 시간 +%d%'),
      ('永遠の炎', '+%d%', 'アクティブスキルの最大時間 +%d%'),
      ('永恆之火', '+%d%', '主動技能最長時間 +%d%'),
      ('永恒之火', '+%d%', '主动技能最长时间 +%d%'))
relic(('Master Wrench', '-%d%', 'Development time -%d%'),
      ('Llave maestra', '-%d%', 'Tiempo de desarrollo -%d%'),
      ('마스터 렌치', '-%d%', '개발 시간 -%d%'),
      ('マスターレンチ', '-%d%', '開発時間 -%d%'),
      ('大師扳手', '-%d%', '開發時間 -%d%'),
      ('大师扳手', '-%d%', '开发时间 -%d%'))
relic(('Merchant\'s Seal', '-%d%', 'Mercenary level and skill costs -%d%'),
      ('Sello del mercader', '-%d%', 'Coste de niveles y habilidades de mercenarios -%d%'),
      ('상인의 인장', '-%d%', '용병 레벨업과 스킬 비용 -%d%'),
      ('商人の印章', '-%d%', '傭兵のレベルアップとスキルの費用 -%d%'),
      ('商人印章', '-%d%', '傭兵升級與技能費用 -%d%'),
      ('商人印章', '-%d%', '佣兵升级与技能费用 -%d%'))
relic(('Midas Crown', '+%d%', 'Coins +%d%'),
      ('Corona de Midas', '+%d%', 'Monedas +%d%'),
      ('미다스의 왕관', '+%d%', '코인 +%d%'),
      ('ミダスの王冠', '+%d%', 'コイン +%d%'),
      ('點金王冠', '+%d%', '金幣 +%d%'),
      ('点金王冠', '+%d%', '金币 +%d%'))
relic(('Sniper Scope', '+%d%', 'Mercenary critical chance +%d%'),
      ('Mira de francotirador', '+%d%', 'Crítico de mercenarios +%d%'),
      ('저격 조준경', '+%d%', '용병 치명타 확률 +%d%'),
      ('狙撃スコープ', '+%d%', '傭兵のクリティカル率 +%d%'),
      ('狙擊瞄準鏡', '+%d%', '傭兵暴擊率 +%d%'),
      ('狙击瞄准镜', '+%d%', '佣兵暴击率 +%d%'))
relic(('Berserker Rune', '+%d%', 'Mercenary critical damage +%d%'),
      ('Runa berserker', '+%d%', 'Daño crítico de mercenarios +%d%'),
      ('광전사의 룬', '+%d%', '용병 치명타 피해 +%d%'),
      ('狂戦士のルーン', '+%d%', '傭兵のクリティカルダメージ +%d%'),
      ('狂戰士符文', '+%d%', '傭兵暴擊傷害 +%d%'),
      ('狂战士符文', '+%d%', '佣兵暴击伤害 +%d%'))
relic(('Withering Charm', '-%d%', 'Monster hit points -%d%'),
      ('Amuleto marchito', '-%d%', 'Vida de los monstruos -%d%'),
      ('쇠약의 부적', '-%d%', '몬스터 체력 -%d%'),
      ('衰弱の護符', '-%d%', 'モンスターのHP -%d%'),
      ('衰弱護符', '-%d%', '怪物生命值 -%d%'),
      ('衰弱护符', '-%d%', '怪物生命值 -%d%'))

skill(('Power Strike', 'Tap damage up', 'Tap damage +%s% while it lasts.'),
      ('Golpe poderoso', 'Más daño por toque', 'Daño por toque +%s% mientras dura.'),
      ('파워 스트라이크', '탭 공격력 상승', '지속되는 동안 탭 공격력 +%s%'),
      ('パワーストライク', 'タップダメージアップ', '効果中、タップダメージ +%s%'),
      ('強力打擊', '點擊傷害提升', '持續期間點擊傷害 +%s%'),
      ('强力打击', '点击伤害提升', '持续期间点击伤害 +%s%'))
skill(('War Cry', 'Mercenary damage up', 'Mercenaries strike twice as hard while it lasts (rally %s).'),
      ('Grito de guerra', 'Más daño de mercenarios', 'Los mercenarios golpean el doble de fuerte mientras dura (ánimo %s).'),
      ('함성', '용병 공격력 상승', '지속되는 동안 용병의 공격력이 두 배 (사기 %s)'),
      ('ウォークライ', '傭兵ダメージアップ', '効果中、傭兵のダメージが2倍（士気 %s）'),
      ('戰吼', '傭兵傷害提升', '持續期間傭兵傷害加倍（士氣 %s）'),
      ('战吼', '佣兵伤害提升', '持续期间佣兵伤害加倍（士气 %s）'))
skill(('Summon Beast', 'Summon', 'A beast joins the fight while it lasts (strength %s).'),
      ('Invocar bestia', 'Invocación', 'Una bestia se une al combate mientras dura (fuerza %s).'),
      ('야수 소환', '소환', '지속되는 동안 야수가 함께 싸웁니다 (힘 %s)'),
      ('ビースト召喚', '召喚', '効果中、ビーストが一緒に戦います（力 %s）'),
      ('召喚野獸', '召喚', '持續期間野獸加入戰鬥（力量 %s）'),
      ('召唤野兽', '召唤', '持续期间野兽加入战斗（力量 %s）'))
skill(('Mirror Image', 'Hero copy', 'A copy of the hero fights beside you with %s% of its power.'),
      ('Imagen espejo', 'Copia del héroe', 'Una copia del héroe lucha a tu lado con el %s% de su poder.'),
      ('미러 이미지', '영웅 분신', '영웅의 분신이 %s%의 힘으로 함께 싸웁니다'),
      ('ミラーイメージ', '勇者の分身', '勇者の分身が %s% の力で一緒に戦います'),
      ('鏡像分身', '英雄分身', '英雄分身以 %s% 的力量並肩作戰'),
      ('镜像分身', '英雄分身', '英雄分身以 %s% 的力量并肩作战'))
skill(('Shockwave', 'Hit every monster', 'Strikes every monster on the field for %d% of tap damage.'),
      ('Onda expansiva', 'Golpea a todos', 'Golpea a todos los monstruos por el %d% del daño por toque.'),
      ('충격파', '모든 몬스터 공격', '필드의 모든 몬스터에게 탭 공격력의 %d% 피해'),
      ('ショックウェーブ', '全体攻撃', 'フィールドの全モンスターにタップダメージの %d% を与える'),
      ('衝擊波', '攻擊全體怪物', '對場上所有怪物造成點擊傷害 %d% 的傷害'),
      ('冲击波', '攻击全体怪物', '对场上所有怪物造成点击伤害 %d% 的伤害'))
skill(('Giant Hero', 'Giant hero', 'The hero grows to giant size while it lasts (might %s).'),
      ('Héroe gigante', 'Héroe gigante', 'El héroe crece hasta un tamaño gigante mientras dura (poder %s).'),
      ('거대 영웅', '영웅 거대화', '지속되는 동안 영웅이 거대해집니다 (위력 %s)'),
      ('ジャイアント勇者', '勇者巨大化', '効果中、勇者が巨大化します（威力 %s）'),
      ('巨人英雄', '英雄巨大化', '持續期間英雄變成巨人（威力 %s）'),
      ('巨人英雄', '英雄巨大化', '持续期间英雄变成巨人（威力 %s）'))
skill(('Giant Squad', 'Giant mercenaries', 'The mercenaries grow to giant size while it lasts.'),
      ('Escuadrón gigante', 'Mercenarios gigantes', 'Los mercenarios crecen hasta un tamaño gigante mientras dura.'),
      ('거대 부대', '용병 거대화', '지속되는 동안 용병들이 거대해집니다'),
      ('ジャイアント部隊', '傭兵巨大化', '効果中、傭兵たちが巨大化します'),
      ('巨人部隊', '傭兵巨大化', '持續期間傭兵們變成巨人'),
      ('巨人部队', '佣兵巨大化', '持续期间佣兵们变成巨人'))
skill(('Meteor Shower', 'Meteor shower', 'Meteors rain down; each hit deals %d% of tap damage.'),
      ('Lluvia de meteoros', 'Lluvia de meteoros', 'Caen meteoros; cada impacto hace el %d% del daño por toque.'),
      ('메테오 샤워', '메테오 샤워', '운석이 쏟아지며 한 번 맞을 때마다 탭 공격력의 %d% 피해'),
      ('メテオシャワー', 'メテオシャワー', '隕石が降り注ぎ、命中ごとにタップダメージの %d% を与える'),
      ('流星雨', '流星雨', '隕石從天而降，每次命中造成點擊傷害 %d% 的傷害'),
      ('流星雨', '流星雨', '陨石从天而降，每次命中造成点击伤害 %d% 的伤害'))
skill(('Twin Squad', 'Mercenary copies', 'Every mercenary is joined by a copy while it lasts.'),
      ('Escuadrón gemelo', 'Copias de mercenarios', 'Cada mercenario recibe una copia mientras dura.'),
      ('쌍둥이 부대', '용병 분신', '지속되는 동안 모든 용병에게 분신이 생깁니다'),
      ('ツイン部隊', '傭兵の分身', '効果中、すべての傭兵に分身が加わります'),
      ('雙子部隊', '傭兵分身', '持續期間每位傭兵都有分身相助'),
      ('双子部队', '佣兵分身', '持续期间每位佣兵都有分身相助'))
skill(('Golden Touch', 'Coin rain', 'Every tap hit also drops a coin worth half a monster\'s coin.'),
      ('Toque dorado', 'Lluvia de monedas', 'Cada toque que acierta suelta una moneda de medio valor.'),
      ('황금의 손길', '코인 비', '탭으로 공격할 때마다 몬스터 코인의 절반 가치인 코인이 떨어집니다'),
      ('ゴールデンタッチ', 'コインの雨', 'タップが当たるたびにモンスターの半分の価値のコインが出ます'),
      ('點金之觸', '金幣雨', '每次點擊命中都會掉落價值怪物金幣一半的金幣'),
      ('点金之触', '金币雨', '每次点击命中都会掉落价值怪物金币一半的金币'))

#!/bin/sh
# Prepares a profile for shot_family.txt: past the onboarding on day 3 with today's daily reward taken, the dog
# chosen as the pet and dad's holiday sweater worn (the customization save is JSON in "CustomizationSave").
#   tests/scenarios/scripts/family_profile.sh FOLDER
set -e
dir="$1"
[ -n "$dir" ] || { echo "usage: $0 FOLDER" >&2; exit 2; }
mkdir -p "$dir"
# Today's date as the daily reward's ticks (100 ns since 0001-01-01, local time).
ticks=$(python3 -c 'import datetime as d; n=d.datetime.now(); print(((n - d.datetime(1, 1, 1)).days * 86400 + n.hour * 3600 + n.minute * 60 + n.second) * 10**7)')
sqlite3 "$dir/prefs.db" <<SQL
CREATE TABLE IF NOT EXISTS prefs( key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, ival INTEGER, fval REAL, sval TEXT) WITHOUT ROWID;
INSERT OR REPLACE INTO prefs VALUES ('orv_firstLaunch', 1, 0, NULL, NULL);
INSERT OR REPLACE INTO prefs VALUES ('OnBoardingDone', 1, 1, NULL, NULL);
INSERT OR REPLACE INTO prefs VALUES ('CurrentDay', 1, 3, NULL, NULL);
INSERT OR REPLACE INTO prefs VALUES ('Tutorial_Customization', 1, 1, NULL, NULL);
INSERT OR REPLACE INTO prefs VALUES ('REWARD_CLAIM_DATE', 3, NULL, NULL, '$ticks');
INSERT OR REPLACE INTO prefs VALUES ('CustomizationSave', 3, NULL, NULL,
  '{"items":[{"itemId":"DogA","state":0},{"itemId":"FatherChristmas","state":0}]}');
SQL

#!/usr/bin/env bash
# `make run`: starts the development service with the demo company, then opens
# the Ardoxa window; closing the window stops the service. Without a graphical
# display, serves the interface for a browser instead, until Ctrl+C.
set -euo pipefail
cd "$(dirname "$0")/.."

build_dir=${BUILD_DIR:-build}
service=$build_dir/service/ardoxa-devservice
shell=$build_dir/shell/ardoxa
data_dir="${XDG_DATA_HOME:-$HOME/.local/share}/ardoxa-devservice"
api_url=${ARDOXA_API_URL:-http://127.0.0.1:3000}

# The service listens where the build told the page to look for it.
port=3000
if [[ $api_url =~ ^http://127\.0\.0\.1:([0-9]+)/?$ ]]; then
  port=${BASH_REMATCH[1]}
fi

children=()
stop_children() {
  trap - EXIT INT TERM
  for pid in "${children[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
}
trap stop_children EXIT
trap 'exit 130' INT TERM

if [[ -x $service ]]; then
  mkdir -p "$data_dir"
  "$service" --port "$port" --data "$data_dir" --seed demo &
  children+=($!)
  # Give the service a moment to listen so the page finds it at once.
  for _ in $(seq 50); do
    (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null && break
    kill -0 "${children[-1]}" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "${children[-1]}" 2>/dev/null; then
    echo "Service de développement : http://127.0.0.1:$port/ (données : $data_dir)"
  else
    echo "Le service de développement s'est arrêté au démarrage (le port $port est-il déjà pris ?)." >&2
  fi
else
  echo "Le service de développement ($service) n'est pas construit : l'interface démarre sans lui." >&2
fi

if [[ -z ${DISPLAY:-} && -z ${WAYLAND_DISPLAY:-} ]]; then
  echo "Aucun affichage graphique : l'interface est servie pour un navigateur."
  node scripts/serve-ui.mjs &
  children+=($!)
  echo "Ctrl+C arrête l'interface et le service."
  wait
else
  if [[ ! -x $shell ]]; then
    echo "Le shell $shell n'est pas construit : lancez make build." >&2
    exit 1
  fi
  "$shell"
fi

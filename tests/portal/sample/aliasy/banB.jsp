<!--h=60-->
<div style="background:#0b3d91;color:#fff;text-align:center;font:bold 13px sans-serif;padding:8px">Brolavek – wiadomoœci zawsze pod rêk¹</div>
